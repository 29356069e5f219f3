target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/loader/DataLoader.cpp
)
