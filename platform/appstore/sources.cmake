target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/appstore/AppStorePlugin.cpp
)
