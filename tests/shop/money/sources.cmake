target_sources(jewel_shop_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/shop/money/CurrencyTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/money/MoneyControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/shop/money/MoneyComponentsTest.cpp
)
