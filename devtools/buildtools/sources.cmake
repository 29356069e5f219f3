target_sources(jewel_devtools PRIVATE
  ${PROJECT_SOURCE_DIR}/devtools/buildtools/BuildTeam.cpp
  ${PROJECT_SOURCE_DIR}/devtools/buildtools/FastlaneFileGenerator.cpp
  ${PROJECT_SOURCE_DIR}/devtools/buildtools/OrganizationController.cpp
  ${PROJECT_SOURCE_DIR}/devtools/buildtools/SplashScreenTeam.cpp
  ${PROJECT_SOURCE_DIR}/devtools/buildtools/VorbexPackageManager.cpp
)
