target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/settings/Application.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/Clock.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/Files.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/PlatformEnums.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/Resources.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/Screen.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/Settings.cpp
  ${PROJECT_SOURCE_DIR}/engine/settings/SystemInfo.cpp
)
