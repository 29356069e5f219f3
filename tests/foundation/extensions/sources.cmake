target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/extensions/CollectionExtensionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/extensions/ColorExtensionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/extensions/EnumUtilsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/extensions/SerializeUtilsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/extensions/SingleTextTest.cpp
)
