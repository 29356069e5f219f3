jewel_bench(executor ${PROJECT_SOURCE_DIR}/bench/executor.cpp)
target_link_libraries(bench_executor PRIVATE jewel::foundation)
