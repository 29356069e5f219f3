# Sources of tests/devtools/inspector (paths relative to the repository root)
target_sources(jewel_devtools_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/devtools/inspector/ClassFieldsDataTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/inspector/IntrospectionExtensionsTest.cpp
)
