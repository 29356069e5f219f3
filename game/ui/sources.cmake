target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ui/ClickData.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/ClickEvent.cpp
  ${PROJECT_SOURCE_DIR}/game/ui/SettingsAssets.cpp
)
