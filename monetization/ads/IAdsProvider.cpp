/*
 * Keeps the adapter's map from ad type to mechanism, in which the first one registered holds the
 * entry.
 */
#include "monetization/ads/IAdsProvider.h"

#include "monetization/ads/AdTypeMechanism.h"

namespace Vorbex::Services::Monetization::Ads::Provider {

void IAdsProvider::RegisterMechanism(AdType::AdTypeMechanism* mechanism) {
    if (mechanism == nullptr) return;
    _mechanisms.TryAdd(mechanism->Type(), mechanism);
}

void IAdsProvider::UnregisterMechanism(const AdType::AdTypeMechanism* mechanism) {
    if (mechanism == nullptr) return;
    AdType::AdTypeMechanism* const* registered = _mechanisms.Find(mechanism->Type());
    // The pointers are compared because a second mechanism of the same type was ignored on
    // registration; its removal must not drop the first one's entry.
    if (registered != nullptr && *registered == mechanism) _mechanisms.Erase(mechanism->Type());
}

} // namespace Vorbex::Services::Monetization::Ads::Provider
