jewel_bench(json ${PROJECT_SOURCE_DIR}/bench/json.cpp ${PROJECT_SOURCE_DIR}/fuzz/json/LandedParser.cpp)
target_link_libraries(bench_json PRIVATE jewel::foundation)
