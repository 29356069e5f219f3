target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/ASceneController.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/AnimatorUtils.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/DovixRectTrasformExtensions.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/EventSystemExtensions.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/ImageExtensions.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/SceneObjectExtensions.cpp
  ${PROJECT_SOURCE_DIR}/foundation/scenetools/TransformUtils.cpp
)
