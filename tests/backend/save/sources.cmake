target_sources(jewel_backend_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/backend/save/DataSaveCodecTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/save/DataSaveTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/save/UserDataSaverTest.cpp
)
