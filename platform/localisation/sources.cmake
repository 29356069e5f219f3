target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/localisation/LocalisedText.cpp
  ${PROJECT_SOURCE_DIR}/platform/localisation/Localisation.cpp
)
