# Tests of the ERP schema (erp/schema, erp::installSchema).
zemar_add_test(test_erp_schema SOURCES SchemaTest.cpp LIBS zemar_erp)
