target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/packaged/OneShotLoader.cpp
  ${PROJECT_SOURCE_DIR}/backend/packaged/StreamingAssets.cpp
)
