target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingOrderManager.cpp
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingbookManager.cpp
)
