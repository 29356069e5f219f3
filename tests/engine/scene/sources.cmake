target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/FrameLoopTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/LifecycleTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/ObjectTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/RoutineTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/SceneManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/SceneMessagesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/StartupHooksTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/TemplatesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/TransformTest.cpp
)
