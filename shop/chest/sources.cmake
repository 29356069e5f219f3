target_sources(jewel_shop PRIVATE
  ${PROJECT_SOURCE_DIR}/shop/chest/ChestElement.cpp
  ${PROJECT_SOURCE_DIR}/shop/chest/ChestProduct.cpp
  ${PROJECT_SOURCE_DIR}/shop/chest/ChestSDK.cpp
  ${PROJECT_SOURCE_DIR}/shop/chest/Probability.cpp
)
