target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/sound/models/IdentifiedAudioClip.cpp
  ${PROJECT_SOURCE_DIR}/game/sound/MuteButtonComponent.cpp
  ${PROJECT_SOURCE_DIR}/game/sound/SoundManager.cpp
  ${PROJECT_SOURCE_DIR}/game/sound/SoundManagerComponent.cpp
  ${PROJECT_SOURCE_DIR}/game/sound/VorbexAudioSource.cpp
)
