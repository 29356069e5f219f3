target_sources(jewel_rewards_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/rewards/dailyrewards/DailyRewardAdminTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/dailyrewards/DailyRewardControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/dailyrewards/DailyRewardModelsTest.cpp
)
