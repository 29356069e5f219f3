target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/ClassicSpawner.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/DebugChooser.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/DeckPicker.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/InfiniteChooser.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/LevelGeneratorBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/PatternData.cpp
  ${PROJECT_SOURCE_DIR}/game/levelgenerator/StageChooser.cpp
)
