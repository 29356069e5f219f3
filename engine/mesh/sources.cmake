target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/mesh/Mesh.cpp
  ${PROJECT_SOURCE_DIR}/engine/mesh/MeshFilter.cpp
)
