target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardClaimAllPopupComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardResetOrRestoreComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardResetPopupComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardRestorePopupComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/CustomDailyRewardsContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardAdmin.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardCheckinResponse.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardController.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardPopupPromise.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardProduct.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardResetResponse.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardsContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/dailyrewards/DailyRewardsTemplateScene.cpp
)
