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
