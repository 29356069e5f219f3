target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/secure/CredentialStorage.cpp
)
# AES-256-GCM and the secure random source for the protected credentials.
target_link_libraries(jewel_platform PRIVATE OpenSSL::Crypto)
