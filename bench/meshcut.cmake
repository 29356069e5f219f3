jewel_bench(meshcut ${PROJECT_SOURCE_DIR}/bench/meshcut.cpp)
target_link_libraries(bench_meshcut PRIVATE jewel::game)
