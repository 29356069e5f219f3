target_sources(jewel_engine_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/engine/math/BlockMathTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/math/ColorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/math/MathFunctionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/math/RandomTest.cpp
)
