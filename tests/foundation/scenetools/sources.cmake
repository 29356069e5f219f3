target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/scenetools/ImageExtensionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/scenetools/JSONTextureTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/scenetools/SceneObjectsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/scenetools/TransformUtilsTest.cpp
)
