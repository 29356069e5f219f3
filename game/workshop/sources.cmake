target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/workshop/CameraBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/DisplayUnit.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/DisplayUnitBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/StoreAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/StorePopupButtons.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopInputManager.cpp
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopUpgraderManager.cpp
)
target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/workshop/WorkshopManager.cpp
)
