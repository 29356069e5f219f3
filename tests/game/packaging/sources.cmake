target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/packaging/PackagingManagerTest.cpp
)
