# jewel_library(<folder>) declares jewel_<folder> with its alias jewel::<folder>.
# Sources are added by the area fragments (<folder>/<area>/sources.cmake), listed explicitly.
function(jewel_library folder)
  add_library(jewel_${folder} STATIC)
  add_library(jewel::${folder} ALIAS jewel_${folder})
  target_include_directories(jewel_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(jewel_${folder} PRIVATE ${JEWEL_WARNINGS})
endfunction()

# jewel_test(<folder> <libs...>) declares the one test executable of a library.
function(jewel_test folder)
  add_executable(jewel_${folder}_tests)
  target_compile_options(jewel_${folder}_tests PRIVATE ${JEWEL_WARNINGS})
  target_include_directories(jewel_${folder}_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(jewel_${folder}_tests PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(jewel_${folder}_tests PRIVATE JEWEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Each test runs in its own process, so every test starts from fresh statics.
  gtest_discover_tests(jewel_${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
