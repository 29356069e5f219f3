jewel_bench(promise ${PROJECT_SOURCE_DIR}/bench/PromiseBench.cpp)
target_link_libraries(bench_promise PRIVATE jewel::engine)
