target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/purchasing/PurchasingTypes.cpp
  ${PROJECT_SOURCE_DIR}/platform/purchasing/StoreConfiguration.cpp
  ${PROJECT_SOURCE_DIR}/platform/purchasing/StoreController.cpp
  ${PROJECT_SOURCE_DIR}/platform/purchasing/StorePurchasing.cpp
)
