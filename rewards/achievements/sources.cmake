target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/achievements/Achievement.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementReward.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementWidgets.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementThreshold.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsAdmin.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsCatalogue.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsController.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/AchievementsTemplateScene.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/CustomAchievementComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/CustomAchievementPopupComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/CustomAchievementSetterComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/CustomAchievementsContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/CustomAchievementsSetterContainerComponent.cpp
  ${PROJECT_SOURCE_DIR}/rewards/achievements/ShopProductAchievements.cpp
)
