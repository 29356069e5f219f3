target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/templates/InventoryTemplateTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/templates/ShopTemplateTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/templates/TemplateStartUpTest.cpp
)
