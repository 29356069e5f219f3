target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/console/CommandPageView.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ConsoleCommand.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/ConsoleWindow.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/DebugConsole.cpp
  ${PROJECT_SOURCE_DIR}/platform/console/FpsCounter.cpp
)
