jewel_bench(events ${PROJECT_SOURCE_DIR}/bench/events.cpp)
target_link_libraries(bench_events PRIVATE jewel::foundation)
