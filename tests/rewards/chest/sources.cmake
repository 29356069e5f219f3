target_sources(jewel_rewards_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/ChestScenesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/ChestAdminTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/ChestControllerOfflineTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/ChestControllerOnlineTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/UserChestTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/chest/UserChestsSlotTest.cpp
)
