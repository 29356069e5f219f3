target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/crosspromotion/CrossPromotionControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/crosspromotion/CrossPromotionManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/crosspromotion/CrossPromotionViewsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/crosspromotion/CrossPromotionModelTest.cpp
)
