target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/log/CaptureLogSink.cpp
  ${PROJECT_SOURCE_DIR}/engine/log/ConsoleLogSink.cpp
  ${PROJECT_SOURCE_DIR}/engine/log/Log.cpp
  ${PROJECT_SOURCE_DIR}/engine/log/StackTrace.cpp
)
# Exported symbols let the log's stack traces name the functions of the executable.
target_link_options(jewel_engine INTERFACE -rdynamic)
