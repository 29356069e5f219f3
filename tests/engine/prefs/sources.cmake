target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/prefs/PreferencesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/prefs/PreferencesStoreTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/prefs/SqlitePreferencesStoreTest.cpp
)
