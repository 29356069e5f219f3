target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/achievements/Achievement.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementReward.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementThreshold.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsAdmin.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsCatalogue.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsController.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/ShopProductAchievements.cpp
)
