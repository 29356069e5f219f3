target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/ads/AD_TYPE.cpp
)
