target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/threading/MainThreadExecutorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/threading/PromiseExtensionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/threading/SceneBehaviourExtensionsTest.cpp
)
