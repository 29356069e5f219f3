jewel_bench(prefs ${PROJECT_SOURCE_DIR}/bench/prefs.cpp)
target_link_libraries(bench_prefs PRIVATE jewel::engine SQLite::SQLite3)
