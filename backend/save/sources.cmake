target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/save/DataSave.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/DataSaveCodec.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/DataSaveModule.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/GlobalSaveModule.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/IapSaveModule.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/ScoreSaveModule.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/ShopSaveModule.cpp
  ${PROJECT_SOURCE_DIR}/backend/save/UserDataSaver.cpp
)
