target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/web/WebPumpHookTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/web/WebTransportTest.cpp
)
target_link_libraries(jewel_engine_tests PRIVATE jewel::testsupport)
