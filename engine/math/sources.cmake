target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/math/BlockMath.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/Bounds.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/Color.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/ColorUtility.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/MathFunctions.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/Plane.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/Random.cpp
  ${PROJECT_SOURCE_DIR}/engine/math/RandomGenerator.cpp
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/math/BlockMath.cpp PROPERTIES COMPILE_OPTIONS "${JEWEL_BLOCK_MATH_OPTIONS}")
