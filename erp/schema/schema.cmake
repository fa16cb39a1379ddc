# Tables and views of the ERP schemas: one DDL script per Oracle schema, views last, embedded
# as resources and run by erp::installSchema (erp/ErpSchema.h).
target_sources(zemar_erp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../ErpSchema.h
  ${CMAKE_CURRENT_LIST_DIR}/../ErpSchema.cpp)
qt_add_resources(zemar_erp "erp_schema" PREFIX "/erp" FILES
  schema/zemar.sql
  schema/zemar_fis.sql
  schema/zemar_fin.sql
  schema/zemar_rh.sql
  schema/zemar_pcp.sql
  schema/zemar_ven.sql
  schema/zemar_mat.sql
  schema/views.sql)
