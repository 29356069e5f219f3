target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/console/CommandPageView.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ConsoleCommand.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ConsoleTreeView.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ConsoleWindow.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/DebugConsole.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/FpsCounter.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ObjectDetailView.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ObjectSearchView.cpp
)
