# jewel_library(<folder> [TARGET <name>]) declares jewel_<folder> (or <name>, where jewel_<folder> is taken) with
# its alias jewel::<folder>. Sources are added by the area fragments (<folder>/<area>/sources.cmake), listed
# explicitly.
function(jewel_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TARGET" "")
  set(target jewel_${folder})
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  add_library(${target} STATIC)
  add_library(jewel::${folder} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${JEWEL_WARNINGS})
endfunction()

# jewel_test(<folder> <libs...>) declares the one test executable of a library.
function(jewel_test folder)
  add_executable(jewel_${folder}_tests ${PROJECT_SOURCE_DIR}/tests/support/CallerEnvironment.cpp)
  target_compile_options(jewel_${folder}_tests PRIVATE ${JEWEL_WARNINGS})
  target_include_directories(jewel_${folder}_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(jewel_${folder}_tests PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(jewel_${folder}_tests PRIVATE JEWEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Each test runs in its own process, so every test starts from fresh statics.
  gtest_discover_tests(jewel_${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()

# jewel_test_in_caller_environment(<folder> <gtest filter>) runs those tests of jewel_<folder>_tests once more with
# settings exported the way a developer's shell may hold them: the tests must not see them.
function(jewel_test_in_caller_environment folder filter)
  add_test(NAME ${folder}.TestsIgnoreTheCallersSettings COMMAND jewel_${folder}_tests --gtest_filter=${filter})
  set_tests_properties(${folder}.TestsIgnoreTheCallersSettings PROPERTIES TIMEOUT 120 ENVIRONMENT
    "JEWEL_SIGNING_KEY=kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk;JEWEL_SIGNING_DIGITS=0123456789;JEWEL_PLATFORM=IPhonePlayer;JEWEL_DEVICE_ID=caller-device;JEWEL_INSTALL_MODE=Adhoc;JEWEL_APP_VERSION=9.9.9")
endfunction()
