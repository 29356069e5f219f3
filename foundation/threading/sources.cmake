target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/threading/MainThreadExecutor.cpp
  ${PROJECT_SOURCE_DIR}/foundation/threading/SceneBehaviourExtensions.cpp
)
