/*
 * Declares the shop's events: a purchase is reported as a try followed by a success or a failure,
 * each through its own call. The class keeps no state and does not link the calls, so the caller
 * sees to their order.
 */
#pragma once

#include <string>

namespace Vorbex::Services::ExternalServices::Analytics {

// Buying and resources, to the game-play providers.
class ShopEvents {
public:
    static void TryBuy(const std::string& item);
    // The key is "buy", not "bought".
    static void Bought(const std::string& item);
    // Sent as "error buy", with the reason under "reason".
    static void FailBuy(const std::string& item, const std::string& failReason);
    static void ResourcesEarned(const std::string& name, float amount, const std::string& itemType,
                                const std::string& itemId);
    static void ResourcesSpent(const std::string& name, float amount, const std::string& itemType,
                               const std::string& itemId);
    // "resources " + transactionType.
    static void ResourcesEvents(const std::string& name, float amount, const std::string& itemType,
                                const std::string& itemId, const std::string& transactionType);
    static void UnlockSkin(const std::string& skinName);
    // The general form behind UnlockSkin, for other types of unlocked things.
    static void Unlock(const std::string& type, const std::string& name);
};

} // namespace Vorbex::Services::ExternalServices::Analytics
