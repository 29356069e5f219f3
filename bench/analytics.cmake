jewel_bench(analytics ${PROJECT_SOURCE_DIR}/bench/analytics.cpp)
target_link_libraries(bench_analytics PRIVATE jewel::monetization)
