target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/settings/ApplicationTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/settings/ClockTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/settings/FilesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/settings/ResourcesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/settings/SettingsTest.cpp
)
