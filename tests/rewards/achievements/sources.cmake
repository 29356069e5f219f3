target_sources(jewel_rewards_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/rewards/achievements/AchievementTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/achievements/AchievementsCatalogueTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/achievements/AchievementsContainerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/achievements/AchievementsControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/achievements/AchievementsTemplateTest.cpp
)
