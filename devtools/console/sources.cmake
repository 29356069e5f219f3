target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/console/ConsoleDisplayer.cpp
  ${PROJECT_SOURCE_DIR}/devtools/console/EraseDataConsoleCommand.cpp
  ${PROJECT_SOURCE_DIR}/devtools/console/HideConsoleConsoleCommand.cpp
  ${PROJECT_SOURCE_DIR}/devtools/console/InGameConsoleAutoSetup.cpp
)
