target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/request/APIRequest.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/APIResponse.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/ERROR_STATUS.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/LoginResponse.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/VorbexError.cpp
)
