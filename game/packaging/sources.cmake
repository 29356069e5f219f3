target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/packaging/PackagingManager.cpp
  ${PROJECT_SOURCE_DIR}/game/packaging/PackagingScene.cpp
)
