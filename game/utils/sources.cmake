target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/utils/AssetFields.cpp
  ${PROJECT_SOURCE_DIR}/game/utils/BigIntFormatter.cpp
  ${PROJECT_SOURCE_DIR}/game/utils/DesignerSprites.cpp
)
