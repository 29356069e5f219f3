target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/log/ConsoleTagEnablerObject.cpp
  ${PROJECT_SOURCE_DIR}/foundation/log/DovixLog.cpp
  ${PROJECT_SOURCE_DIR}/foundation/log/LogSource.cpp
  ${PROJECT_SOURCE_DIR}/foundation/log/LogText.cpp
)
