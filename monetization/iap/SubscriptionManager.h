#pragma once

#include "engine/promise/Promise.h"
#include "engine/ui/SerializableEvent.h"
#include "foundation/json/OrderedMap.h"
#include "foundation/singleton/PlexaSingleton.h"
#include "platform/purchasing/ExtensionProvider.h"
#include "platform/purchasing/SubscriptionInfo.h"

#include <map>
#include <string>

namespace Vorbex::Services::ExternalServices::IAP {

// Reads the subscription state of every store product through the legacy manager's store objects, remembers on
// the device whether each subscription was seen subscribed, and tells when a remembered one has ended.
class SubscriptionManager : public PlexaSingleton<SubscriptionManager> {
public:
    // Raised with the store-specific id of a subscription that has ended.
    class OnSubscriptionEndedEvent : public Engine::SerializableEvent<std::string> {};

    static inline const std::string IsSubscribedTo = "IsSubscribedTo";
    static inline const std::string WentAfterFreeTrialKey = "WentAfterFreeTrialKey";

    // One pass over the store's products; after a complete pass, only a forced call runs another.
    Engine::Promise<bool> Init(bool force = false);
    bool IsSubscribed(const std::string& id) const;
    bool WentAfterFreeTrial(const std::string& id) const;
    bool IsInitialized() const { return init; }
    const Libs::JSON::OrderedMap<std::string, Platform::Purchasing::SubscriptionInfo>& subInfos() const {
        return subInfos_;
    }

    OnSubscriptionEndedEvent OnSubscriptionEnded;
    bool init = false;
    Platform::Purchasing::PlayStoreExtensions* m_GooglePlayStoreExtensions = nullptr;
    std::map<std::string, std::string> dictOS;

private:
    void Remember(const std::string& prefix, const std::string& id, bool value) const;
    bool Remembered(const std::string& prefix, const std::string& id) const;
    void EndSubscription(const std::string& id, bool asWarning);

    Libs::JSON::OrderedMap<std::string, Platform::Purchasing::SubscriptionInfo> subInfos_;
};

} // namespace Vorbex::Services::ExternalServices::IAP
