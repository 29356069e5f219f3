target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/AdTypeMechanismTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/AdsManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/ApplovinProviderTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/BannerTypeMechanismTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/EditorAdsProviderTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/ads/RewardedButtonLockTest.cpp
)
