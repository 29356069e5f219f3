target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/cache/CachedData.cpp
  ${PROJECT_SOURCE_DIR}/backend/cache/DataCache.cpp
)
