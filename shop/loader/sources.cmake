target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/loader/ShopLoader.cpp
)
