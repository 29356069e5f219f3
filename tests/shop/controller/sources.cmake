target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/controller/ShopControllerBuyTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/controller/ShopControllerTest.cpp
)
