target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/visuals/AnimatorControllerExtensionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/visuals/CollectedMoneyAnimatorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/visuals/ScreenEffectTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/visuals/SmootherTest.cpp
)
