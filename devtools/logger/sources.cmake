target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/logger/OnlineLogger.cpp
)
