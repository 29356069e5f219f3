target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/core/JsonReader.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/JsonQuote.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/MainThread.cpp
  ${PROJECT_SOURCE_DIR}/engine/core/Utf8.cpp
)
