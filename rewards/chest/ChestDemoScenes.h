#pragma once

#include "engine/scene/Scene.h"

#include <string_view>

namespace Dovix::Template::Chests {

// The two ready-made chest screens, registered by name with the scene manager.
struct ChestDemoScenes {
    static constexpr std::string_view kChestsShopScene = "ChestsShop";
    static constexpr std::string_view kUserChestsScene = "UserChests";
    // What the shop earns per press, in soft currency.
    static constexpr int kAmountToEarn = 100;

    static void Register();
    // The shop: "Shop" (ChestsShopSceneDovix), "Wallet" and "Earn"; offers under "Chests", copied from the
    // inactive "Chest Offer" with "Name", "Icon", "Price", "Buy" and "Unlock".
    static void BuildChestsShop(Engine::Scene& scene);
    // The player's chests under "Chests", copied from the inactive "Owned Chest" with "Icon", "Time Remaining",
    // "Open", "Price", "Activate", "Free Wait", "Claim" and "Accelerate".
    static void BuildUserChests(Engine::Scene& scene);
};

} // namespace Dovix::Template::Chests
