target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/scene/PurchaseButtonComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/scene/ShopManager.cpp
  ${PROJECT_SOURCE_DIR}/shop/scene/ShopSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/shop/scene/ShopShelfComponent.cpp
)
