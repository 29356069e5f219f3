target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomInventoryProductComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomInventoryShelfComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomInventoryShelvesComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomPurchaseButtonComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomShopProductComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomShopShelfComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/CustomShopShelvesComponent.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/InventoryTemplateScene.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/ShopTemplateScene.cpp
  ${PROJECT_SOURCE_DIR}/shop/templates/TemplateSceneParts.cpp
)
