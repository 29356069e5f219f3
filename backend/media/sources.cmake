target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/media/CachedImage.cpp
  ${PROJECT_SOURCE_DIR}/backend/media/Media.cpp
)
# MD5 of asset ids and Base64 of cached images.
target_link_libraries(jewel_backend PRIVATE OpenSSL::Crypto)
