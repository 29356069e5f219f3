target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/settings/MonetizationConfig.cpp
  ${PROJECT_SOURCE_DIR}/monetization/settings/SettingsAsset.cpp
)
