target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/animation/AnimationController.cpp
  ${PROJECT_SOURCE_DIR}/engine/animation/Animator.cpp
)
