target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/catalogue/OfferedProduct.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopCatalogue.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopCategory.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopProduct.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopProductAsset.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopProductPack.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopProductPrice.cpp
  ${PROJECT_SOURCE_DIR}/shop/catalogue/ShopProductPrices.cpp
)
