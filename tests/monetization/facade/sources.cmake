target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/facade/MonetizationManagerTest.cpp
)
