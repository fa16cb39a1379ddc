# The ERP on a PostgreSQL server: the schema and routines installed over libpq, the demo data
# copied from the embedded generator's.
target_sources(zemar_erp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServerLink.h
  ${CMAKE_CURRENT_LIST_DIR}/ServerLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSchema.h
  ${CMAKE_CURRENT_LIST_DIR}/ServerSchema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerDemo.h
  ${CMAKE_CURRENT_LIST_DIR}/ServerDemo.cpp)
target_link_libraries(zemar_erp PRIVATE PostgreSQL::PostgreSQL)
qt_add_resources(zemar_erp "erp_server_schema" PREFIX "/erp" FILES
  schema/postgres/session.sql
  schema/postgres/routines.sql
  schema/postgres/rights.sql)

# The clerks' rights on the server are taken from the statements that the library and the host
# run: the objects their statement files and sources name, and the tables they write.
set(zemar_statement_rooms data errors frame library lookup manifest mirror host)
set(zemar_statement_globs)
foreach(room IN LISTS zemar_statement_rooms)
  list(APPEND zemar_statement_globs ${CMAKE_SOURCE_DIR}/${room}/*.sql ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
endforeach()
file(GLOB_RECURSE zemar_statement_sources CONFIGURE_DEPENDS ${zemar_statement_globs})
set(zemar_statement_names ${CMAKE_CURRENT_BINARY_DIR}/server/statement_names.txt)
add_custom_command(OUTPUT ${zemar_statement_names}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${zemar_statement_names} "-DINPUTS=${zemar_statement_sources}"
          -P ${CMAKE_CURRENT_LIST_DIR}/StatementNames.cmake
  DEPENDS ${zemar_statement_sources} ${CMAKE_CURRENT_LIST_DIR}/StatementNames.cmake
  COMMENT "Listing the ERP objects the statements name"
  VERBATIM)
set_source_files_properties(${zemar_statement_names} PROPERTIES QT_RESOURCE_ALIAS schema/postgres/statement_names.txt)
qt_add_resources(zemar_erp "erp_server_statement_names" PREFIX "/erp" FILES ${zemar_statement_names})
