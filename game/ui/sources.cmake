target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ui/ClickData.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/ClickEvent.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/FeedbackBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/OptionsSettings.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/SettingsAssets.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/LevelUpPopup.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/NecklaceUnlockPopup.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/TooltipController.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/UiManager.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/UnlockPopup.cpp
)
