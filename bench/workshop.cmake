jewel_bench(workshop ${PROJECT_SOURCE_DIR}/bench/workshop.cpp)
target_link_libraries(bench_workshop PRIVATE jewel::app)
target_compile_definitions(bench_workshop PRIVATE JEWEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
