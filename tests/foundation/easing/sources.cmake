target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/easing/EasingsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/easing/ValueExtensionTest.cpp
)
