jewel_bench(textcase ${PROJECT_SOURCE_DIR}/bench/textcase.cpp)
target_link_libraries(bench_textcase PRIVATE jewel::backend)
# ICU, when the machine has it, is measured side by side.
find_package(ICU QUIET COMPONENTS uc)
if(ICU_FOUND)
  target_link_libraries(bench_textcase PRIVATE ICU::uc)
  target_compile_definitions(bench_textcase PRIVATE JEWEL_BENCH_ICU=1)
endif()
