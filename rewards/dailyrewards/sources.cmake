target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardAdmin.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardCheckinResponse.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardController.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardProduct.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardResetResponse.cpp
)
