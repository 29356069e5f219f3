target_sources(jewel_backend_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/backend/application/ApplicationControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/application/ApplicationRecordTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/application/LiveOpsTest.cpp
)
