target_sources(jewel_backend_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/backend/request/ActionTokenTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/request/EncryptionTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/request/RequestHandlerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/request/RequestsPoolTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/backend/request/WireTypesTest.cpp
)
