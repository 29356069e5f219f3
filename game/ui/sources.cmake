target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ui/ClickData.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/ClickEvent.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/FeedbackBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/OptionsSettings.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/SettingsAssets.cpp
)
