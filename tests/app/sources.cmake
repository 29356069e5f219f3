target_sources(jewel_app_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/app/BuildFilesSelectionTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/CompositionRootTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/ConsoleSceneTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/GameSceneTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/front/ScreenLayoutTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/terminal/CellGridTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/terminal/KeyDecoderTest.cpp
)
target_sources(jewel_app_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/app/WorkshopLoopTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/front/StationViewTest.cpp
)
