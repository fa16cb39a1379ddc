# Run by the build before a room compiles (see ZemarRooms.cmake): fails when a file of room ROOM
# includes a room or folder other than its own, the rooms in USES, the platform's folders in
# PLATFORM or the single HEADERS it was given. Includes in angle brackets (Qt, the standard
# library) and plain file names (the file's own folder) are not the rooms' concern.
cmake_minimum_required(VERSION 3.25)

set(allowed_folders ${ROOM} ${USES} ${PLATFORM})
set(faults "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()
    endif()
    string(REGEX REPLACE "/.*$" "" folder "${included}")
    if(folder IN_LIST allowed_folders OR included IN_LIST HEADERS)
      continue()
    endif()
    string(APPEND faults "\n  ${shown} includes \"${included}\"")
  endforeach()
endforeach()

if(faults)
  set(may "its own folder")
  if(USES)
    list(JOIN USES ", " uses_text)
    string(APPEND may ", the rooms ${uses_text}")
  endif()
  if(HEADERS)
    list(JOIN HEADERS ", " headers_text)
    string(APPEND may ", the headers ${headers_text}")
  endif()
  message(FATAL_ERROR
    "The ${ROOM} room includes what it may not use:${faults}\n"
    "The ${ROOM} room may include ${may} and the platform. Rooms use only rooms below them: "
    "library -> manifest, mirror, lookup, errors -> frame -> data -> platform.")
endif()
file(TOUCH ${STAMP})
