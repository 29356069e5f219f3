target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/camera/CameraTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/camera/ProjectionTest.cpp
)
