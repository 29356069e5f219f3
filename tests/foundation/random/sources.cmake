target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/random/ShufflerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/random/WeightedRandomizerTest.cpp
)
