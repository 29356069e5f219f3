target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/CraftRingTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/GeneratorsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/JewelGeneratorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/PriceFactorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/RingGeneratorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/StationHarnessTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/crafting/StoneCreationManagerTest.cpp
)
