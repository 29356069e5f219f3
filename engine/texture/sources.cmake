target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/texture/AssetBundle.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/AssetBundleRequest.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/Caching.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/Graphics.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/PngCodec.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/RenderTexture.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/Sprite.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/TextAsset.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/Texture.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/Texture2D.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/TextureFormat.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/TextureScale.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/detail/PixelBuffer.cpp
  ${PROJECT_SOURCE_DIR}/engine/texture/detail/Sampling.cpp
)
# The download cache names its folders by SHA-256.
target_link_libraries(jewel_engine PRIVATE OpenSSL::Crypto)
