# Sources of engine/registry (paths relative to the repository root)
target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/registry/TypeInfo.cpp
  ${PROJECT_SOURCE_DIR}/engine/registry/TypeRegistry.cpp
)
