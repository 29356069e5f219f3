target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/state/StateManager.cpp
)
