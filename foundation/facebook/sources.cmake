target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/facebook/FBDelegate.cpp
  ${PROJECT_SOURCE_DIR}/foundation/facebook/FbWraper.cpp
)
