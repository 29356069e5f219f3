target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/sdk/SDK.cpp
)
