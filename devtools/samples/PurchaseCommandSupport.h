#pragma once

#include "foundation/log/DovixLog.h"
#include "monetization/iap/OldIAPManager.h"
#include "monetization/settings/MonetizationConfig.h"

#include <memory>
#include <string>

// What the purchase console commands share.
namespace PurchaseCommandSupport {

inline void LogIap(const std::string& line) {
    Vorbex::Services::UI::Orlacon::DovixLog::Log(Vorbex::Services::UI::Orlacon::LogSource::IAP, line);
}

inline void LogConsumming(const std::string& product) { LogIap("Execute command : consumming " + product); }

inline Vorbex::Services::Monetization::IAPConfig ConfiguredPurchases() {
    return Vorbex::Services::Monetization::MonetizationConfig::Instance()->Iap();
}

// The older store manager when it has been started; null otherwise (there is none outside play).
inline std::shared_ptr<Vorbex::Services::ExternalServices::IAP::OldIAPManager> InitializedOldManager() {
    auto manager = Vorbex::Services::ExternalServices::IAP::OldIAPManager::Instance();
    return manager && manager->IsInitialized() ? manager : nullptr;
}

} // namespace PurchaseCommandSupport
