target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/EventTriggerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/ui/WidgetsTest.cpp
)
