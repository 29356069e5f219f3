target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/audio/AudioSource.cpp
)
