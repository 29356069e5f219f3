target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/tools/DeviceDetector.cpp
  ${PROJECT_SOURCE_DIR}/foundation/tools/ExponentialBackOff.cpp
  ${PROJECT_SOURCE_DIR}/foundation/tools/GameTimer.cpp
  ${PROJECT_SOURCE_DIR}/foundation/tools/RandomUtils.cpp
)
