target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/ringbook/OrderTablesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ringbook/RingOrderManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ringbook/OrderRebuildTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ringbook/RingbookTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/ringbook/RingSaverTest.cpp
)
