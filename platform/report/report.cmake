# The report engine, in targets of its own so that each stage links only what it may use: the
# page model and the layout know Qt's core and font classes but nothing of the forms (vcl) or of
# a database driver. Their objects go into the platform library like every other layer.
# ALLOWED, when given, lists the only platform folders the target's sources and the engine's
# headers may include; the build checks it before compiling them.
function(zemar_report_target target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ALLOWED" ${ARGN})
  add_library(${target} OBJECT ${ARG_SOURCES})
  if(ARG_ALLOWED)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/report/*.h)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    list(APPEND files ${sources})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DSTAGE=${target} "-DALLOWED=${ARG_ALLOWED}" "-DFILES=${files}"
        -DSTAMP=${stamp} -P ${CMAKE_CURRENT_SOURCE_DIR}/report/CheckIncludes.cmake
      DEPENDS ${files} ${CMAKE_CURRENT_SOURCE_DIR}/report/CheckIncludes.cmake
      COMMENT "Checking the includes of ${target}"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  zemar_use_pch(${target})
  target_sources(zemar_platform PRIVATE $<TARGET_OBJECTS:${target}>)
endfunction()

# Pages of positioned items, their text dump and the archive file.
zemar_report_target(zemar_report_page
  SOURCES
    report/Archive.cpp
    report/PageDump.cpp
    report/PageModel.cpp
  LIBS Qt6::Core
  ALLOWED report rtl)

# The band model and its layout: data traversal, band instances and measuring, pagination.
zemar_report_target(zemar_report_layout
  SOURCES
    report/Band.cpp
    report/BandPrinter.cpp
    report/Calc.cpp
    report/CheckBox.cpp
    report/Component.cpp
    report/DBText.cpp
    report/DisplayFormat.cpp
    report/Fragment.cpp
    report/Group.cpp
    report/Image.cpp
    report/Layout.cpp
    report/Line.cpp
    report/MemoryPipeline.cpp
    report/Memo.cpp
    report/Region.cpp
    report/Report.cpp
    report/ReportBody.cpp
    report/Shape.cpp
    report/SubDetail.cpp
    report/SubReport.cpp
    report/SystemVariable.cpp
    report/TextComponent.cpp
    report/TextMetrics.cpp
    report/Traversal.cpp
    report/Units.cpp
  LIBS Qt6::Gui
  ALLOWED report rtl fonts)

# The pipeline over a database query: the one part of the engine that knows db::Query.
zemar_report_target(zemar_report_query
  SOURCES report/QueryPipeline.cpp
  LIBS Qt6::Core)

# Renderers: the page model drawn with QPainter into a PDF, a picture or a printer.
zemar_report_target(zemar_report_render
  SOURCES
    report/PageDrawing.cpp
    report/Renderers.cpp
  LIBS Qt6::Gui Qt6::PrintSupport)

# The two faces over the one band model, and their output to the global printer.
zemar_report_target(zemar_report_faces
  SOURCES
    report/BuilderReport.cpp
    report/DeviceOutput.cpp
    report/PrintDialog.cpp
    report/QuickRep.cpp
  LIBS Qt6::Widgets Qt6::PrintSupport)

# The viewer widget and the report page's standard preview window around it.
zemar_report_target(zemar_report_viewer
  SOURCES
    report/StandardPreview.cpp
    report/Viewer.cpp
  LIBS Qt6::Widgets Qt6::PrintSupport)
set_target_properties(zemar_report_viewer PROPERTIES AUTOMOC ON)
