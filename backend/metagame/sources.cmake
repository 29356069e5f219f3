target_sources(jewel_backend PRIVATE
  ${PROJECT_SOURCE_DIR}/backend/metagame/CURRENCY.cpp
  ${PROJECT_SOURCE_DIR}/backend/metagame/DailyRewardRestorePriceSingleInfos.cpp
  ${PROJECT_SOURCE_DIR}/backend/metagame/ShopProductRef.cpp
)
