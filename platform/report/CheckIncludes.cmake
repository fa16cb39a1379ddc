# Run by the build before a stage of the report engine compiles: fails when one of its FILES
# includes (in double quotes) a platform folder other than those in ALLOWED, so that the page
# model and the layout stay free of the forms (vcl) and of the database (db).
cmake_minimum_required(VERSION 3.25)

set(faults "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"/]*)/.*$" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      string(APPEND faults "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN ALLOWED ", " allowed_text)
  message(FATAL_ERROR "${STAGE} may include only ${allowed_text}:${faults}")
endif()
file(TOUCH ${STAMP})
