jewel_bench(shop ${PROJECT_SOURCE_DIR}/bench/shop.cpp)
target_link_libraries(bench_shop PRIVATE jewel::shop)
