jewel_bench(frameloop ${PROJECT_SOURCE_DIR}/bench/frameloop.cpp)
target_link_libraries(bench_frameloop PRIVATE jewel::engine)
