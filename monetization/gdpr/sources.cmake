target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/AndroidGDPRBridge.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/CONSENT_TARGET.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/EditorGDPRBridge.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRBridge.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRChooseConsentPage.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRFirstPage.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRFirstSurePage.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRManager.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/GDPRPopUpPage.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/PopUpState.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/UserData.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/VorbexGDPRPopUp.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/VorbexGDPRPopUpTemplate.cpp
  ${PROJECT_SOURCE_DIR}/monetization/gdpr/VorbexGDPRProvider.cpp
)
