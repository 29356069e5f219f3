target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/customers/CustomerData.cpp
  ${PROJECT_SOURCE_DIR}/game/customers/CustomerManager.cpp
  ${PROJECT_SOURCE_DIR}/game/customers/CustomerNameData.cpp
)
