# The Oracle-dialect translator's front end, shared by the drivers: tokens, tree, rewrites, the
# table of built-in functions.
target_sources(zemar_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleBuiltins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleRewriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Translator.cpp
)
