target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/workshop/CameraBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/StoreAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopInputManager.cpp
)
