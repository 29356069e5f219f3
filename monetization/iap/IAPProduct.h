#pragma once

#include "monetization/settings/MonetizationConfig.h"
#include "platform/purchasing/StoreConfiguration.h"

#include <string>

namespace Vorbex::Services::ExternalServices::IAP {

// A product handed to the store: its store id, type and the name the game knows it by.
class IAPProduct {
public:
    IAPProduct(std::string bundleId, Monetization::IAPConfigType type, std::string name);

    const std::string& GetBundleId() const { return bundleId; }
    Monetization::IAPConfigType Type() const { return type; }
    const std::string& Name() const { return name; }

    void SetSubscription(std::string apple, std::string android);
    Platform::Purchasing::StoreConfiguration& AddToBuilder(Platform::Purchasing::StoreConfiguration& builder) const;
    static Platform::Purchasing::ProductType Convert(Monetization::IAPConfigType type);

    std::string bundleId;
    Monetization::IAPConfigType type;
    std::string name;
    std::string appleSubscription;
    std::string androidSubscription;
};

} // namespace Vorbex::Services::ExternalServices::IAP
