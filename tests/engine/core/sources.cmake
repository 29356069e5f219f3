target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/core/EventTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/core/Utf8Test.cpp
)
