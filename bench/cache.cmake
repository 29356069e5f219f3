jewel_bench(cache ${PROJECT_SOURCE_DIR}/bench/cache.cpp)
target_link_libraries(bench_cache PRIVATE jewel::backend)
