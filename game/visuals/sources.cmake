target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/visuals/AnimatorControllerExtensions.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/CollectedMoneyAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/LookAt.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/ScreenEffects.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/ShaderEffect.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/Smoothers.cpp
)
