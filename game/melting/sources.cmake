target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/melting/MeltingManager.cpp
)
