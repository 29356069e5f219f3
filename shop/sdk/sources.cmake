target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/sdk/ShopAdmin.cpp
  ${PROJECT_SOURCE_DIR}/shop/sdk/ShopCatalogueGrants.cpp
  ${PROJECT_SOURCE_DIR}/shop/sdk/ShopProductRefLookups.cpp
  ${PROJECT_SOURCE_DIR}/shop/sdk/ShopSDK.cpp
)
