# Test support library: the local HTTP(S) test server and helpers that drive the engine's web transport.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(jewel_testsupport STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/ResettingListener.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TestCertificate.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TestServer.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/WebPump.cpp
)
add_library(jewel::testsupport ALIAS jewel_testsupport)
target_include_directories(jewel_testsupport PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(jewel_testsupport PRIVATE ${JEWEL_WARNINGS})
# cpp-httplib stays out of the headers; its pkg-config flags (OpenSSL support...) must match its library.
target_link_libraries(jewel_testsupport
  PUBLIC jewel::engine OpenSSL::Crypto Threads::Threads
  PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL)
