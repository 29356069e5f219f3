target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/request/APIRequest.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/APIResponse.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/ActionToken.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/ERROR_STATUS.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/Encryption.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/LoginResponse.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/RequestHandler.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/RequestServices.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/RequestsPool.cpp
  ${PROJECT_SOURCE_DIR}/backend/request/VorbexError.cpp
)
# AES for the request signature, the secure random source for action tokens.
target_link_libraries(jewel_backend PRIVATE OpenSSL::Crypto)
