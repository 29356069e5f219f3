# The environment a build is made for: the player application is built for PRODUCTION.
set(JEWEL_ENVIRONMENT "PRODUCTION" CACHE STRING "Backend environment of this build: PRODUCTION, STAGE or LOCAL")
set_property(CACHE JEWEL_ENVIRONMENT PROPERTY STRINGS PRODUCTION STAGE LOCAL)
if(NOT JEWEL_ENVIRONMENT MATCHES "^(PRODUCTION|STAGE|LOCAL)$")
  message(FATAL_ERROR "JEWEL_ENVIRONMENT must be PRODUCTION, STAGE or LOCAL (not ${JEWEL_ENVIRONMENT})")
endif()
target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/settings/EnvironmentChecker.cpp
  ${PROJECT_SOURCE_DIR}/backend/settings/EnvironmentCheckerBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/backend/settings/SymbolsManager.cpp
  ${PROJECT_SOURCE_DIR}/backend/settings/WorkspaceSettings.cpp
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/backend/settings/WorkspaceSettings.cpp
  PROPERTIES COMPILE_DEFINITIONS JEWEL_ENVIRONMENT=${JEWEL_ENVIRONMENT})
