# The form layer over Qt Widgets, and the component-pack stand-ins that sit beside it.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
target_link_libraries(zemar_platform PUBLIC Qt6::Widgets Qt6::PrintSupport)
set_target_properties(zemar_platform PROPERTIES AUTOMOC ON)
target_sources(zemar_platform PRIVATE
  vcl/Application.cpp
  vcl/CheckBox.cpp
  vcl/Clipboard.cpp
  vcl/ComboBox.cpp
  vcl/ControlProperties.cpp
  vcl/DataSetModel.cpp
  vcl/DateEdit.cpp
  vcl/DBGrid.cpp
  vcl/DBLookupComboBox.cpp
  vcl/DialogProvider.cpp
  vcl/Dialogs.cpp
  vcl/Edit.cpp
  vcl/Form.cpp
  vcl/GlobalPrinter.cpp
  vcl/Label.cpp
  vcl/Memo.cpp
  vcl/MenuItem.cpp
  vcl/NumEdit.cpp
  vcl/Panel.cpp
  vcl/PopupMenu.cpp
  vcl/PrintDialog.cpp
  vcl/RadioButton.cpp
  vcl/SpeedButton.cpp
  vcl/SqlWaitCursor.cpp
  vcl/ToolBar.cpp
  cx/GridTableView.cpp
  cx/Localizer.cpp
  cx/Module.cpp
  silang/LangDispatcher.cpp
)
