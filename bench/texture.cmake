jewel_bench(texture ${PROJECT_SOURCE_DIR}/bench/TextureBench.cpp)
target_link_libraries(bench_texture PRIVATE jewel::engine PNG::PNG)
