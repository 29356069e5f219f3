target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/application/Application.cpp
  ${PROJECT_SOURCE_DIR}/backend/application/ApplicationController.cpp
  ${PROJECT_SOURCE_DIR}/backend/application/DailyRewardConfig.cpp
  ${PROJECT_SOURCE_DIR}/backend/application/LiveOps.cpp
  ${PROJECT_SOURCE_DIR}/backend/application/Organization.cpp
)
