target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/net/FormFile.cpp
  ${PROJECT_SOURCE_DIR}/foundation/net/WebRequest.cpp
)
