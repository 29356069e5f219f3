target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/language/LanguageConverter.cpp
  ${PROJECT_SOURCE_DIR}/backend/language/LocalizedTextBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/backend/language/LocalizedTranslate.cpp
  ${PROJECT_SOURCE_DIR}/backend/language/TextCase.cpp
  ${PROJECT_SOURCE_DIR}/backend/language/WordTranslation.cpp
)
