target_sources(jewel_foundation_tests PRIVATE
)
