target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/iap/IAPControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/iap/IAPEditorControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/iap/IAPManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/iap/InAppPurchasePriceTextSetterTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/iap/LegacyIAPTest.cpp
)
