target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingOrderManager.cpp
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingPageData.cpp
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingSaver.cpp
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingSlotBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/ringbook/RingbookManager.cpp
)
