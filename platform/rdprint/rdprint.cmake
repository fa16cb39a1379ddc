# The text printer: page grid, styles, outputs and preview window.
find_package(Cups REQUIRED)
target_link_libraries(zemar_platform PRIVATE Cups::Cups)
target_sources(zemar_platform PRIVATE
  rdprint/Accents.cpp
  rdprint/CupsRawJob.cpp
  rdprint/Document.cpp
  rdprint/EscpOutput.cpp
  rdprint/FileOutput.cpp
  rdprint/PageDrawing.cpp
  rdprint/PlainTextOutput.cpp
  rdprint/PreviewWindow.cpp
  rdprint/TextPrinter.cpp
  rdprint/TextStyle.cpp
)
