target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/tools/DeviceDetectorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/tools/ExponentialBackOffTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/tools/GameTimerTest.cpp
)
