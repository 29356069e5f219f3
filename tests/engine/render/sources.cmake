target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/render/RenderTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/render/ScreenEffectsTest.cpp
)
