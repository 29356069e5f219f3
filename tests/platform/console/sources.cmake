target_sources(jewel_platform_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/platform/console/ConsoleWindowTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/console/DebugConsoleTest.cpp
)
