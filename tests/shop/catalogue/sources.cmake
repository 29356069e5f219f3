target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/catalogue/ShopCategoryTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/catalogue/ShopProductQuantityTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/catalogue/ShopProductTest.cpp
)
