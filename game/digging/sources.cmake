target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/digging/BrushBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/CuttableRockBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/DiggingManager.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/DiggingScene.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/DirtBlock.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/DrawCollider.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/RubbableObject.cpp
  ${PROJECT_SOURCE_DIR}/game/digging/SlicedRockBehaviour.cpp
)
