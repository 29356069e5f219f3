# Sources of devtools/inspector (paths relative to the repository root)
target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/inspector/ClassFieldsData.cpp
  ${PROJECT_SOURCE_DIR}/devtools/inspector/IntrospectionExtensions.cpp
  ${PROJECT_SOURCE_DIR}/devtools/inspector/ValueCast.cpp
)
