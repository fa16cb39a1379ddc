# The library's rooms. Each room is a static archive of its own folder, and its public include
# root holds only a link named after the room: `#include "frame/C_Form5.h"` compiles only in a
# target that links the frame room. A room links the rooms it may use, always lower ones:
#   library -> manifest, mirror, lookup, errors -> frame -> data -> platform
# Before a room compiles, CheckRoomIncludes.cmake reads its includes and names any include of a
# room it does not use, so that a wrong include fails with the rule rather than a missing file.

set(ZEMAR_ROOM_INCLUDES ${CMAKE_BINARY_DIR}/include)
set(ZEMAR_ROOM_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckRoomIncludes.cmake)

# Every room may include the platform's folders.
file(GLOB platform_entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/platform
  ${CMAKE_SOURCE_DIR}/platform/*)
set(ZEMAR_PLATFORM_FOLDERS)
foreach(entry ${platform_entries})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${entry})
    list(APPEND ZEMAR_PLATFORM_FOLDERS ${entry})
  endif()
endforeach()

# zemar_add_room(<room> SOURCES ... [USES <rooms>...] [HEADERS <path>...]): the archive
# zemarlib_<room> of the folder <room>, linking zemarlib_<use> for each room it may use.
# HEADERS are single headers from outside the rooms (paths from the repository root) that the
# room may include; only they are exposed, not their folder. The room's statements, the files
# <room>/sql/*.sql, become its resources under the same paths (":/<room>/sql/NAME.sql"), which
# TextoSQL (data/Recursos.h) reads.
function(zemar_add_room room)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;HEADERS" ${ARGN})
  set(target zemarlib_${room})
  set(include_root ${ZEMAR_ROOM_INCLUDES}/${room})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${room} ${include_root}/${room} SYMBOLIC)
  foreach(header ${ARG_HEADERS})
    get_filename_component(folder ${include_root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${include_root}/${header} SYMBOLIC)
  endforeach()

  file(GLOB room_files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${room}/*.h ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND}
      -DROOM=${room} "-DUSES=${ARG_USES}" "-DHEADERS=${ARG_HEADERS}"
      "-DPLATFORM=${ZEMAR_PLATFORM_FOLDERS}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      "-DFILES=${room_files}" -DSTAMP=${stamp} -P ${ZEMAR_ROOM_CHECK}
    DEPENDS ${room_files} ${ZEMAR_ROOM_CHECK}
    COMMENT "Checking the includes of the ${room} room"
    VERBATIM)

  # A target of its own, so that the check waits for nothing the room links.
  add_custom_target(${target}_includes DEPENDS ${stamp})

  add_library(${target} STATIC ${ARG_SOURCES})
  add_dependencies(${target} ${target}_includes)
  target_include_directories(${target} PUBLIC ${include_root})
  list(TRANSFORM ARG_USES PREPEND zemarlib_ OUTPUT_VARIABLE used_targets)
  target_link_libraries(${target} PUBLIC ${used_targets} zemar_platform)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  file(GLOB statements CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${room}
    ${CMAKE_SOURCE_DIR}/${room}/sql/*.sql)
  if(statements)
    qt_add_resources(${target} "${room}_sql" PREFIX "/${room}"
      BASE ${CMAKE_SOURCE_DIR}/${room} FILES ${statements})
  endif()
  zemar_use_pch(${target})
endfunction()
