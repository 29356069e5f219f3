target_sources(jewel_engine_tests PRIVATE
)
