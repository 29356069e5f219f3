target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/workshop/WorkshopPresentationTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/workshop/WorkshopUpgraderManagerTest.cpp
)
