jewel_bench(logger ${PROJECT_SOURCE_DIR}/bench/logger.cpp)
# The upload goes to the tests' local server, which a build without tests does not declare.
if(NOT TARGET jewel_testsupport)
  include(${PROJECT_SOURCE_DIR}/tests/support/support.cmake)
endif()
target_link_libraries(bench_logger PRIVATE jewel::devtools jewel::testsupport)
