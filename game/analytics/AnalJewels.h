#pragma once

#include "engine/scene/Behaviour.h"
#include "game/workshop/DisplayUnit.h"

#include <cstdint>
#include <string>

namespace Tirvane {

// Starts the monetization services when the game scene wakes, keeps the saved play time, and turns game moments
// into game-play analytics events. Everything but the play-time counter is static.
class AnalJewels : public Engine::Behaviour {
public:
    using Currency = Workshop::DisplayUnits::DisplayUnit::Level::Currency;

    static constexpr const char* kTotalGameTimeKey = "TOTAL_GAME_TIME";
    static constexpr const char* kStoreUpgradeCountKey = "STORE_UPGRADE_COUNT";
    // Seconds between two paced interstitials in this game.
    static constexpr std::int32_t kInterstitialPacing = 40;

    // Engine time of the last play-time update.
    float _lastTime = 0.0f;

    void Awake() override;
    void Update() override;

    static float TotalGameTime();
    static void SetTotalGameTime(float value);
    static std::int32_t StoreUpgradeCount();
    static void SetStoreUpgradeCount(std::int32_t value);

    static void StartGame(std::int32_t level);
    static void StartGameplayPhase(std::int32_t index);
    static void EndGameplayPhase(bool success);
    static void EndGame(std::int32_t current_order_completion_count);

    static void UnlockRing(const std::string& page_name, std::int32_t ring_index);
    static void CollectRing(const std::string& page_name, std::int32_t ring_index);
    static void CanCollectPage(const std::string& page_name);
    static void CollectPage(const std::string& page_name);

    static void BuyStoreUpgrade(const std::string& module_name, Currency currency);
    static void OpenShop(bool is_any_upgrade_available);
    static void CloseShop(float closing_time);

    // The phase under way forgotten.
    static void ResetForTests();

private:
    struct Phase {
        std::int32_t _currentPhaseIndex = 0;
        float _startTime = 0.0f;
    };
    static Phase& CurrentPhase();
};

} // namespace Tirvane
