target_sources(jewel_devtools_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/AdsDebugBehaviourTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/AnalyticsTestScriptTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/DataCacheSampleTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/LevelSamplesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/MonetizationTestBehaviourTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/PurchaseCommandsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/SoundSampleTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/ToolSamplesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/samples/VideoPlayerSampleTest.cpp
)
