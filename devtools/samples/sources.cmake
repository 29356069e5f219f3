target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/samples/ButtonScript.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/CustomPatternDescriptor.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/datacacheTest.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/DebugLevelController.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/EventTest.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/InfiniteLevelController.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/InitVideoPlayer.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/LevelSampleController.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/OnlineLoggerTest.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/SequenceTest.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/StageLevelController.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/TestSharedData.cpp
  ${PROJECT_SOURCE_DIR}/devtools/samples/testSound.cpp
)
