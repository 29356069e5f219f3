target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/controller/ShopController.cpp
)
