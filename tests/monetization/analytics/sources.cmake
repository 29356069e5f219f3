target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/AnalyticsCenterTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/ProvidersTest.cpp
)
