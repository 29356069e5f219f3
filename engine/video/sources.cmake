target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/video/VideoPlayer.cpp
)
