target_sources(jewel_foundation_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/foundation/json/JSONModelTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/json/JSONNodeTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/json/JSONParseTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/json/JSONWriteTest.cpp
)

# Sanitized builds leave nodes to the sanitizer's allocator; these two programs compile the
# tree with its node pool forced on, so the pool runs under the sanitizers too.
get_target_property(jewel_json_sources jewel_foundation SOURCES)
list(FILTER jewel_json_sources INCLUDE REGEX "/foundation/json/[^/]+\\.cpp$")

add_executable(jewel_json_pool_tests ${PROJECT_SOURCE_DIR}/tests/foundation/json/JSONNodePoolTest.cpp ${jewel_json_sources})
target_compile_definitions(jewel_json_pool_tests PRIVATE JEWEL_JSON_POOL_FORCE=1)
target_compile_options(jewel_json_pool_tests PRIVATE ${JEWEL_WARNINGS})
target_include_directories(jewel_json_pool_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(jewel_json_pool_tests PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
gtest_discover_tests(jewel_json_pool_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# The fuzz targets' corpus, replayed by plain builds of their entry points: the round-trip target,
# and the differential one (the parser against the earlier one, kept in fuzz/json only).
function(jewel_json_replay name test)
  add_executable(${name} ${ARGN} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp ${jewel_json_sources})
  target_compile_definitions(${name} PRIVATE JEWEL_JSON_POOL_FORCE=1)
  target_compile_options(${name} PRIVATE ${JEWEL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${test} COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/json/corpus)
endfunction()
jewel_json_replay(jewel_json_fuzz_replay JsonFuzz.ReplayCorpus ${PROJECT_SOURCE_DIR}/fuzz/json/JsonFuzz.cpp)
jewel_json_replay(jewel_json_diff_replay JsonDiffFuzz.ReplayCorpus
  ${PROJECT_SOURCE_DIR}/fuzz/json/JsonDiffFuzz.cpp ${PROJECT_SOURCE_DIR}/fuzz/json/LandedParser.cpp)
