target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/samples/AdsDebugBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/AnalyticsTestScript.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/ConsumeAll.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/ConsumeAllProductsInConfig.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/ConsumeProduct.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/ConsumeProductID.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/IapTestBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/ListAllProducts.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/MonetizationSampleStatus.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/MonetizationTestBehaviour.cpp
)
