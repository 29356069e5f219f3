target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/sharpening/ChildShaper.cpp
  ${PROJECT_SOURCE_DIR}/game/sharpening/SharpableObject.cpp
  ${PROJECT_SOURCE_DIR}/game/sharpening/SharpeningManager.cpp
  ${PROJECT_SOURCE_DIR}/game/sharpening/SharpeningScene.cpp
  ${PROJECT_SOURCE_DIR}/game/sharpening/SharpeningSphere.cpp
)
