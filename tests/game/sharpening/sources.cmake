target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/sharpening/ChildShaperTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/sharpening/SharpeningManagerTest.cpp
)
