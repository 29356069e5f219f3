/*
 * Builds the shop's analytics events and sends them through one local helper, which fixes the
 * value at 1 and the receivers to the game-play providers. Earned and spent resources share one
 * method and differ only in the key, and a skin unlock is a general unlock of type "skin".
 */
#include "monetization/analytics/ShopEvents.h"

#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/VocabularyHelpers.h"

#include <memory>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

// Takes the parameters by value so that the callers' brace lists can be moved into the shared map
// the centre expects.
void Send(const std::string& key, AnalyticsParameters parameters) {
    AnalyticsCenter::SendEvent(key, 1.0f, std::make_shared<AnalyticsParameters>(std::move(parameters)),
                               Vocabulary::GamePlay());
}

} // namespace

void ShopEvents::TryBuy(const std::string& item) { Send("try buy", {{"item", item}}); }

void ShopEvents::Bought(const std::string& item) { Send("buy", {{"item", item}}); }

void ShopEvents::FailBuy(const std::string& item, const std::string& failReason) {
    Send("error buy", {{"item", item}, {"reason", failReason}});
}

void ShopEvents::ResourcesEarned(const std::string& name, float amount, const std::string& itemType,
                                 const std::string& itemId) {
    ResourcesEvents(name, amount, itemType, itemId, "earned");
}

void ShopEvents::ResourcesSpent(const std::string& name, float amount, const std::string& itemType,
                                const std::string& itemId) {
    ResourcesEvents(name, amount, itemType, itemId, "spent");
}

void ShopEvents::ResourcesEvents(const std::string& name, float amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& transactionType) {
    // The amount travels as a parameter, while the event's own value stays 1: 50 coins earned give
    // "resources earned" with "amount" 50.
    Send("resources " + transactionType, {{"name", name}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void ShopEvents::UnlockSkin(const std::string& skinName) { Unlock("skin", skinName); }

void ShopEvents::Unlock(const std::string& type, const std::string& name) {
    Send("unlock", {{"type", type}, {"name", name}});
}

} // namespace Vorbex::Services::ExternalServices::Analytics
