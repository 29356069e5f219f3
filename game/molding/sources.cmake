target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/molding/MeltAndMoldStations.cpp
  ${PROJECT_SOURCE_DIR}/game/molding/MoldingManager.cpp
)
