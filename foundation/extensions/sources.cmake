target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/extensions/ArrayExtension.h
  ${PROJECT_SOURCE_DIR}/foundation/extensions/ColorExtensions.cpp
  ${PROJECT_SOURCE_DIR}/foundation/extensions/EnumUtils.h
  ${PROJECT_SOURCE_DIR}/foundation/extensions/IEnumerableExtensions.h
  ${PROJECT_SOURCE_DIR}/foundation/extensions/ListExtension.h
  ${PROJECT_SOURCE_DIR}/foundation/extensions/SerializeUtils.cpp
  ${PROJECT_SOURCE_DIR}/foundation/extensions/SingleText.cpp
)
