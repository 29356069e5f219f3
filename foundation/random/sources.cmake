# Header-only: the random pools are templates.
target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/random/Shuffler.h
  ${PROJECT_SOURCE_DIR}/foundation/random/WeightedRandomizer.h
)
