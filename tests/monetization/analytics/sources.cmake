target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/AdsCrossPromotionEventTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/AdsEventsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/AnalyticsCenterTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/CommonEventsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/EventTablesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/HyperCasualGameEventsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/analytics/ProvidersTest.cpp
)
