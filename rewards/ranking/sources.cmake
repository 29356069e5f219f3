target_sources(jewel_rewards PRIVATE
  ${PROJECT_SOURCE_DIR}/rewards/ranking/RankLine.cpp
  ${PROJECT_SOURCE_DIR}/rewards/ranking/RankResponse.cpp
  ${PROJECT_SOURCE_DIR}/rewards/ranking/Ranks.cpp
  ${PROJECT_SOURCE_DIR}/rewards/ranking/UserRank.cpp
)
