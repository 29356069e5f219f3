target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/serting/SertingManager.cpp
  ${PROJECT_SOURCE_DIR}/game/serting/SertingScene.cpp
)
