target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/analytics/AdsEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/AnalyticsCenter.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/AnalyticsProviderConfig.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/CONSENT_TYPE.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/COMPLETION_STATUS.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/CommonEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/FacebookAnalytics.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/GDPREvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/GameAnalyticsProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/HyperCasualGameEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/IAPEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/INIT_STATE.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/PopupEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/ShopEvents.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/TenjinProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/analytics/VocabularyHelpers.cpp
)
