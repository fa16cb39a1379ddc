# Stored routines of the ERP, registered on a connection.
target_sources(zemar_erp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ErpRoutines.h
  ${CMAKE_CURRENT_LIST_DIR}/ErpRoutines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErpRoutineProvider.h
  ${CMAKE_CURRENT_LIST_DIR}/ErpRoutineProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErpRoutines_p.h
  ${CMAKE_CURRENT_LIST_DIR}/ErpSql_p.h
  ${CMAKE_CURRENT_LIST_DIR}/ErpSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgZemar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgErro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgInconsistenciaContabil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgRomaneio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgCliente.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkgLoteEntrada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalculaEstoqueEmbarque.cpp)
