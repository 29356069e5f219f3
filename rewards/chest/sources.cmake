target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestControllerOffline.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestDemoScenes.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestsShopTemplate.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestAdmin.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestControllerOnline.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/ChestsModule.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/OpenChest.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/UserChest.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/UserChestsSlot.cpp
  ${PROJECT_SOURCE_DIR}/rewards/chest/UserChestsTemplate.cpp
)
