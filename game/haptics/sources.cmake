target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/haptics/FeedbackHapticHandler.cpp
  ${PROJECT_SOURCE_DIR}/game/haptics/FeedbackHapticType.cpp
)
