target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/events/EventDispatcherTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/events/EventValueTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/events/ListenerRefTest.cpp
)
