target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CROSSPROMOTION_FORMAT.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPlaterformLinks.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPromotionController.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPromotionCreative.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPromotionFormatConfig.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPromotionModel.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/CrossPromotionOrganization.cpp
  ${PROJECT_SOURCE_DIR}/monetization/crosspromotion/LoadedSprite.cpp
)
