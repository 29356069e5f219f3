target_sources(jewel_monetization PRIVATE
  ${PROJECT_SOURCE_DIR}/monetization/rating/AndroidNative.cpp
  ${PROJECT_SOURCE_DIR}/monetization/rating/AndroidRateUsPopUp.cpp
  ${PROJECT_SOURCE_DIR}/monetization/rating/NativeRateUS.cpp
  ${PROJECT_SOURCE_DIR}/monetization/rating/RatingPopUp.cpp
)
