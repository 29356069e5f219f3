# Sources of engine/scene (paths relative to the repository root)
target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/scene/AsyncOperation.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Behaviour.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Component.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/FrameHook.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/FrameLoop.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/GameObject.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/MathTypes.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Object.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Routine.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Scene.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/SceneMessages.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/StartupHooks.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Templates.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/SceneManager.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Time.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/Transform.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/detail/ComponentPool.cpp
  ${PROJECT_SOURCE_DIR}/engine/scene/detail/World.cpp
)
