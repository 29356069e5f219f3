target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/scene/ShopSceneComponentsTest.cpp
)
