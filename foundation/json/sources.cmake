target_sources(jewel_foundation PRIVATE
)
