target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/easing/Easings.cpp
  ${PROJECT_SOURCE_DIR}/foundation/easing/Interpolation.cpp
  ${PROJECT_SOURCE_DIR}/foundation/easing/ValueExtension.cpp
)
