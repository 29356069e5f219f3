target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/digging/DiggingAreaExtrasTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/digging/DiggingManagerTest.cpp
)
