target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/cutting/MouseSlice.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/meshcutting/Intersections.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/meshcutting/MeshCutter.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/meshcutting/MeshUtils.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/meshcutting/TempMesh.cpp
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/game/cutting/meshcutting/TempMesh.cpp
                            PROPERTIES COMPILE_OPTIONS "${JEWEL_BLOCK_MATH_OPTIONS}")
target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/cutting/CuttingManager.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/CuttingScene.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/CameraOrbit.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/ObjectManager.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/ScreenLineRenderer.cpp
  ${PROJECT_SOURCE_DIR}/game/cutting/SwipeLine.cpp
)
