target_sources(jewel_monetization_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/monetization/gdpr/GDPRBehaviourTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/gdpr/GDPRBridgeTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/gdpr/GDPRManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/gdpr/UserDataTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/monetization/gdpr/VorbexGDPRPopUpTest.cpp
)
