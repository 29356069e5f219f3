target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/prefs/MemoryPreferencesStore.cpp
  ${PROJECT_SOURCE_DIR}/engine/prefs/Preferences.cpp
  ${PROJECT_SOURCE_DIR}/engine/prefs/SqlitePreferencesStore.cpp
)
