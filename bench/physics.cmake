jewel_bench(physics ${PROJECT_SOURCE_DIR}/bench/physics.cpp)
target_link_libraries(bench_physics PRIVATE jewel::engine)
