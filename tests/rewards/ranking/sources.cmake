target_sources(jewel_rewards_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/rewards/ranking/RankLineTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/rewards/ranking/RanksTest.cpp
)
