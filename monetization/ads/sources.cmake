target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/ads/AD_TYPE.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/AdTypeMechanism.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/AdsManager.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/ApplovinProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/BannerBackgroundBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/BannerTypeMechanism.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/EditorAdsProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/IAdsProvider.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/InterstitialTypeMechanism.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/RewardedButtonLock.cpp
  ${PROJECT_SOURCE_DIR}/monetization/ads/RewardedTypeMechanism.cpp
)
