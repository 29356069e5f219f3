target_sources(jewel_devtools_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/devtools/logger/OnlineLoggerTest.cpp
)
