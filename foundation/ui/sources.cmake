target_sources(jewel_foundation PRIVATE
  ${PROJECT_SOURCE_DIR}/foundation/ui/AdaptDpiDragThreshold.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/AdjustGridLayoutCellSize.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/CameraResizer.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/Disabler.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/GoToSceneComponent.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/ProgressBarComponent.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/ToggleButton.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/UIRotator.cpp
  ${PROJECT_SOURCE_DIR}/foundation/ui/URLLinkBehaviour.cpp
)
