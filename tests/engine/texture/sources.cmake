target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/AssetBundleTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/CachingTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/PngCodecTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/RenderTextureTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/SpriteTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/texture/Texture2DTest.cpp
)
