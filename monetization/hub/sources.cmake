target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/hub/AppLineBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/monetization/hub/GlobalAppManager.cpp
)
