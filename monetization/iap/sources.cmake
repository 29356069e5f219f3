target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/iap/IAPController.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/IAPEditorController.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/IAPManager.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/IAPProduct.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/IAPSaves.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/InAppPurchasePriceTextSetter.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/OldIAPManager.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/StoreAccess.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/SubscriptionManager.cpp
  ${PROJECT_SOURCE_DIR}/monetization/iap/UnclaimedPurchases.cpp
)
