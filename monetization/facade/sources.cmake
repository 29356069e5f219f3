target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/facade/MonetizationManager.cpp
)
