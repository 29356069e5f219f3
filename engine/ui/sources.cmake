target_sources(jewel_engine PRIVATE
  ${PROJECT_SOURCE_DIR}/engine/ui/Button.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/CanvasGroup.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/Dropdown.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/EventSystem.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/RectTransform.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/ScrollRect.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/Selectable.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/Slider.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/Toggle.cpp
)
