target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/templates/TemplateFile.cpp
  ${PROJECT_SOURCE_DIR}/foundation/templates/TemplateString.cpp
)
