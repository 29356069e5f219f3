target_sources(jewel_gamelib PRIVATE
  ${PROJECT_SOURCE_DIR}/game/upgrades/PhaseUpgradeManager.cpp
  ${PROJECT_SOURCE_DIR}/game/upgrades/UpgradeBttnBehaviour.cpp
  ${PROJECT_SOURCE_DIR}/game/upgrades/UpgradeData.cpp
)
