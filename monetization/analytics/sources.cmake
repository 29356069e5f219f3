target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/analytics/AnalyticsCenter.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/AnalyticsProviderConfig.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/FacebookAnalytics.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/GameAnalyticsProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/TenjinProvider.cpp
)
