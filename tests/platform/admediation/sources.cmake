target_sources(jewel_platform_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/platform/admediation/AdMediationSdkTest.cpp
)
