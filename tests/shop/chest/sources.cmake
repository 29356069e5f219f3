target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/chest/ChestProductTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/chest/ChestSDKTest.cpp
)
