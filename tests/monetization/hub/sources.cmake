target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/hub/AppLineBehaviourTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/hub/GlobalAppManagerTest.cpp
)
