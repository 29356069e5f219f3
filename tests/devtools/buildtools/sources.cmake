target_sources(jewel_devtools_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/devtools/buildtools/AdminRoutesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/devtools/buildtools/BuildTeamTest.cpp
)
