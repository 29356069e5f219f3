target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/sdk/ProductRefTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/sdk/ShopAdminTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/sdk/ShopSDKTest.cpp
)
