target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/ads/AdsController.cpp
  ${PROJECT_SOURCE_DIR}/game/ads/BannerDisplayController.cpp
  ${PROJECT_SOURCE_DIR}/game/ads/NoAdsBehaviour.cpp
)
