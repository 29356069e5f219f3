target_sources(jewel_platform_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/platform/android/GeolocationPluginTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/android/JavaBridgeTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/android/RateUsPluginTest.cpp
)
