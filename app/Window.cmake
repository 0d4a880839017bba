# The main window: the widgets and the window as a library the tests drive, plus the program.
set(CMAKE_AUTOMOC ON)
add_library(lexipulse_window STATIC
  uLexipulse.cpp
  uLexipulse.h
  ResultWriter.cpp
  ResultWriter.h
  TextBox.cpp
  TextBox.h
  Circles.h
  LineGapLayout.cpp
  LineGapLayout.h
  LineBreaks.cpp
  LineBreaks.h
  WindowMenus.cpp
  FileMenu.cpp
  EditMenu.cpp
  StressingMenu.cpp
  ViewMenu.cpp
  FormattedResult.cpp
  FormattedResult.h
  PageDialog.cpp
  PageDialog.h
  HighlightFormat.cpp
  HighlightFormat.h
  RecentFiles.cpp
  RecentFiles.h
  WindowSettings.cpp
  WindowSettings.h
  ActionChoices.h
  TextFiles.cpp
  TextFiles.h
  Expander.cpp
  Expander.h
  CalloutPanel.cpp
  CalloutPanel.h)
target_link_libraries(lexipulse_window PUBLIC lexipulse_pipeline Qt6::Widgets Qt6::PrintSupport)

add_executable(lexipulse main.cpp QuitWhenShown.h)
target_link_libraries(lexipulse PRIVATE lexipulse_window)
