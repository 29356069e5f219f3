target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/abtesting/ABTesting.cpp
  ${PROJECT_SOURCE_DIR}/monetization/abtesting/ABTestingConfig.cpp
)
