target_sources(jewel_backend_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/backend/settings/WorkspaceSettingsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/settings/WorkspaceStoreTest.cpp
)
