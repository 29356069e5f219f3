target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/net/FormFileTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/net/WebRequestTest.cpp
)
target_link_libraries(jewel_foundation_tests PRIVATE jewel::testsupport)
