target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/ui/ClickEventTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ui/OptionsAndFeedbackTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ui/WorkshopInterfaceTest.cpp
)
