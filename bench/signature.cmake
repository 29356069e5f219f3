jewel_bench(signature ${PROJECT_SOURCE_DIR}/bench/signature.cpp)
target_link_libraries(bench_signature PRIVATE jewel::backend OpenSSL::Crypto)
