target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/crypto/VorbexEncryptionTest.cpp
)
target_link_libraries(jewel_foundation_tests PRIVATE OpenSSL::Crypto)

# Cross-check against libmcrypt's rijndael-256 (Debian package libmcrypt-dev), a test-only dependency.
find_path(JEWEL_MCRYPT_INCLUDE_DIR mcrypt.h)
find_library(JEWEL_MCRYPT_LIBRARY mcrypt)
if(JEWEL_MCRYPT_INCLUDE_DIR AND JEWEL_MCRYPT_LIBRARY)
  target_sources(jewel_foundation_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/foundation/crypto/RijndaelCrossCheckTest.cpp
  )
  target_include_directories(jewel_foundation_tests SYSTEM PRIVATE ${JEWEL_MCRYPT_INCLUDE_DIR})
  target_link_libraries(jewel_foundation_tests PRIVATE ${JEWEL_MCRYPT_LIBRARY})
else()
  message(WARNING "libmcrypt-dev is not installed: the Rijndael cross-check against libmcrypt is not built")
endif()
