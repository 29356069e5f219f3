#pragma once

#include <string>
#include <string_view>

namespace Vorbex::Services::Monetization::IAP {

// Store purchases completed while no buyer waited for them (a purchase interrupted in an earlier run and delivered
// again at start-up): the store was told they are complete, so they are kept, per store id, until the next buy of
// that product claims one. Saved in the data cache without expiry and kept on logout, as {"<store id>": count}.
class UnclaimedPurchases {
public:
    static constexpr std::string_view CACHE_KEY = "IAP_UNCLAIMED_PURCHASES";

    static int Count(const std::string& bundleId);
    static void Add(const std::string& bundleId);
    // Forgets one; nothing when none is kept.
    static void Claim(const std::string& bundleId);
};

} // namespace Vorbex::Services::Monetization::IAP
