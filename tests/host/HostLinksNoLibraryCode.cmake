# Fails when the host program defines any routine that the plug-in defines: the host reaches the
# library only through the entry points, so none of the library's code may be linked into it.
# Run with -DNM=... -DHOST=... -DPLUGIN=...
cmake_minimum_required(VERSION 3.25)
function(defined_symbols file types result)
  execute_process(COMMAND ${NM} --defined-only --demangle ${file} OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${file}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+ ([A-Za-z]) (.+)$")
      set(name "${CMAKE_MATCH_2}")
      # Helpers local to a unit (Qt's resource initialisers among them, and the constructors
      # and destructors a sanitizer build adds to every unit) may share a name across the two
      # binaries without being the same code.
      if(CMAKE_MATCH_1 MATCHES "^[${types}]$" AND NOT name MATCHES "^\\(anonymous namespace\\)::"
         AND NOT name MATCHES "^_sub_[DI]_[0-9]+_[0-9]+$")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# The start-up code the toolchain puts into every binary.
set(toolchain _init _fini _start deregister_tm_clones register_tm_clones __do_global_dtors_aux frame_dummy)

defined_symbols(${HOST} "Tt" host)
defined_symbols(${PLUGIN} "TtWw" plugin)
set(shared)
foreach(name IN LISTS host)
  if(NOT name IN_LIST toolchain AND name IN_LIST plugin)
    list(APPEND shared "${name}")
  endif()
endforeach()
if(shared)
  list(JOIN shared "\n  " text)
  message(FATAL_ERROR "the host defines routines of the plug-in:\n  ${text}")
endif()
list(LENGTH host count)
message(STATUS "${count} routines of the host, none of them the plug-in's")
