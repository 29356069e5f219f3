target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/android/GeolocationPlugin.cpp
  ${PROJECT_SOURCE_DIR}/platform/android/JavaBridge.cpp
  ${PROJECT_SOURCE_DIR}/platform/android/JavaClass.cpp
  ${PROJECT_SOURCE_DIR}/platform/android/JavaObject.cpp
  ${PROJECT_SOURCE_DIR}/platform/android/RateUsPlugin.cpp
)
