target_sources(jewel_gamelib PRIVATE
)
