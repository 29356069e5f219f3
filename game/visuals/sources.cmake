target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/visuals/AnimatorControllerExtensions.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/CollectedMoneyAnimator.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/Deform.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/DirectionalBlur.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/Dissolve.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/EasingTransition.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/LookAt.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/PositionSmoother.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/RotationSmoother.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/ScaleSmoother.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/ShaderEffect.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/ShockWave.cpp
  ${PROJECT_SOURCE_DIR}/game/visuals/TestMagneticMoney.cpp
)
