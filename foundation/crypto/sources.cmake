target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/crypto/Base64.cpp
  ${PROJECT_SOURCE_DIR}/foundation/crypto/Rijndael256.cpp
  ${PROJECT_SOURCE_DIR}/foundation/crypto/VorbexEncryption.cpp
)
# PBKDF2, the secure random generator and Base64.
target_link_libraries(jewel_foundation PRIVATE OpenSSL::Crypto)
