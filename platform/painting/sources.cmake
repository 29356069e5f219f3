target_sources(jewel_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/painting/PaintCanvas.cpp
  ${PROJECT_SOURCE_DIR}/platform/painting/PointerPainter.cpp
)
