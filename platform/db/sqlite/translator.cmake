# The Oracle-dialect translator's units.
target_sources(zemar_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleRewriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Translator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleFunctions.cpp
)
