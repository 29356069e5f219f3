# Sources of engine/scene (paths relative to the repository root)
target_sources(jewel_engine PRIVATE
)
