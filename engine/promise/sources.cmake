# Sources of engine/promise (paths relative to the repository root)
target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/promise/PromiseState.cpp
  ${PROJECT_SOURCE_DIR}/engine/promise/UnhandledRejection.cpp
)
