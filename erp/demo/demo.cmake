# Demo database generator.
find_package(Qt6 REQUIRED COMPONENTS Gui)
target_sources(zemar_erp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DemoCatalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoLogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaxIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WholeFile.cpp)
# The logo is drawn with QPainter on a QImage; no GUI application is needed for that.
target_link_libraries(zemar_erp PUBLIC Qt6::Gui)
