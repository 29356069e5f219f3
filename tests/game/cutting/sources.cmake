target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/MouseSliceTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/meshcutting/MeshCutterTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/meshcutting/CutDigestTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/meshcutting/MeshUtilsTest.cpp
)
target_sources(jewel_game_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/CuttingManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/cutting/SampleComponentsTest.cpp
)
