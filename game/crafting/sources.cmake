target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/crafting/CraftingTemplates.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/HoldToFill.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/JewelGenerator.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/RingGenerator.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/RockBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/RockGenerator.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/StoneCreationManager.cpp
  ${PROJECT_SOURCE_DIR}/game/crafting/StoneManager.cpp
)
