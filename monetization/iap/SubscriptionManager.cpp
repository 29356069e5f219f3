/*
 * Compares what the store says about each subscription now with what the device cache remembers
 * from earlier passes. Init walks the products, stores the details read from receipts in
 * subInfos_, updates the cached flags and raises OnSubscriptionEnded when a remembered
 * subscription is no longer active. IsSubscribed answers from the latest pass in memory, while
 * WentAfterFreeTrial reads the cache. The store objects belong to OldIAPManager, which must be
 * initialized before Init can succeed.
 */
#include "monetization/iap/SubscriptionManager.h"

#include "backend/cache/DataCache.h"
#include "engine/log/Log.h"
#include "monetization/iap/OldIAPManager.h"
#include "monetization/iap/ResultExtension.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vorbex::Services::ExternalServices::IAP {

using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Platform::Purchasing::Answer;
using Platform::Purchasing::NameOf;
using Platform::Purchasing::ProductType;
using Platform::Purchasing::SubscriptionInfo;

namespace {

// "2026-12-27 20:16:28", in UTC.
std::string DateText(SubscriptionInfo::TimePoint point) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    std::tm parts{};
    // gmtime_r fills the local struct, where gmtime would return a buffer shared with other
    // callers.
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

// "[-][d.]hh:mm:ss".
std::string DurationText(std::chrono::seconds duration) {
    long long total = duration.count();
    const bool negative = total < 0;
    // The sign is removed first, so the divisions work on a positive number and the minus is
    // printed once: -75 gives -00:01:15. With days, 93784 seconds splits into 1 day, 2 hours, 3
    // minutes and 4 seconds, giving 1.02:03:04.
    if (negative) total = -total;
    const long long days = total / 86400;
    char buffer[48];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days,
                      total % 86400 / 3600, total % 3600 / 60, total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "", total / 3600,
                      total % 3600 / 60, total % 60);
    }
    return buffer;
}

void LogProperties(const std::string& id, const SubscriptionInfo& info) {
    const std::pair<const char*, std::string> lines[] = {
        {": getProductId:", info.productId},
        {": getPurchaseDate:", DateText(info.purchaseDate)},
        {": getExpireDate:", DateText(info.expireDate)},
        {": isSubscribed:", NameOf(info.subscribed)},
        {": isExpired:", NameOf(info.expired)},
        {": isCancelled:", NameOf(info.cancelled)},
        {": isFreeTrial:", NameOf(info.freeTrial)},
        {": isAutoRenewing:", NameOf(info.autoRenewing)},
        {": getRemainingTime:", DurationText(info.remainingTime)},
        {": isIntroductoryPricePeriod:", NameOf(info.introductoryPricePeriod)},
        {": getIntroductoryPrice:", info.introductoryPrice},
        {": getIntroductoryPricePeriod:", DurationText(info.introductoryPricePeriodLength)},
        {": getIntroductoryPricePeriodCycles:", std::to_string(info.introductoryPricePeriodCycles)},
    };
    for (const auto& [label, value] : lines) Engine::Log::Info(id + label + value);
}

} // namespace

void SubscriptionManager::Remember(const std::string& prefix, const std::string& id, bool value) const {
    // The key is the prefix joined directly to the id, so the id "gold" is kept under
    // "IsSubscribedTogold". Changing a prefix would orphan the flags already on devices.
    DataCache::CacheValue(prefix + id, value, -1, TIME_UNIT::Milliseconds, false);
}

bool SubscriptionManager::Remembered(const std::string& prefix, const std::string& id) const {
    auto value = DataCache::GetValue(prefix + id);
    // A missing entry reads as false, so a subscription never seen active is not reported as
    // ended.
    return value && value->AsBool();
}

bool SubscriptionManager::IsSubscribed(const std::string& id) const {
    const SubscriptionInfo* info = subInfos_.Find(id);
    // An id with no entry from the latest pass counts as not subscribed.
    return info && ResultExtension::ToBool(info->subscribed);
}

bool SubscriptionManager::WentAfterFreeTrial(const std::string& id) const {
    return Remembered(WentAfterFreeTrialKey, id);
}

void SubscriptionManager::EndSubscription(const std::string& id, bool asWarning) {
    if (asWarning) {
        Engine::Log::Warning(id + ": Subscription Ended !");
    } else {
        Engine::Log::Info(id + ": Subscription Ended !");
    }
    // Listeners run before the flag is cleared, so during the event the cache still says
    // subscribed. Clearing it keeps the next pass from announcing the same end again.
    OnSubscriptionEnded.Invoke(id);
    Remember(IsSubscribedTo, id, false);
}

Engine::Promise<bool> SubscriptionManager::Init(bool force) {
    // The resolved true means that a pass has completed, not that anything is subscribed.
    if (init && !force) return Engine::Promise<bool>::Resolved(true);
    auto legacy = OldIAPManager::Instance();
    // Instance gives null while the application is not playing, so that case and an unready store
    // share one error. Returning before init is reset leaves the results of an earlier pass intact
    // when a forced call fails.
    if (!legacy || !legacy->IsInitialized()) {
        return Engine::Promise<bool>::Rejected(std::runtime_error("[SubscriptionManager] IAPManager not initialized!"));
    }
    // Stays false until the loop ends, so a listener called during the pass can see that the table
    // is incomplete.
    init = false;
    StoreAccess& store = OldIAPManager::Store();
    // Dereferencing the provider relies on the IsInitialized check above. The stored pointer does
    // not own the extensions.
    m_GooglePlayStoreExtensions = &store.StoreExtensionProvider->GetPlayStoreExtensions();
    dictOS = m_GooglePlayStoreExtensions->GetProductJSONDictionary();
    subInfos_.Clear();

    for (const auto& product : store.StoreController->Products().All()) {
        const std::string id = product->definition.StoreSpecificId();
        const bool subscription = product->definition.type == ProductType::Subscription;
        if (!product->HasReceipt()) {
            // The table was cleared above, so IsSubscribed is true here only if an earlier product
            // of this pass has the same id and is subscribed. Such a product must not be announced
            // as ended.
            if (subscription && !IsSubscribed(id) && Remembered(IsSubscribedTo, id)) EndSubscription(id, false);
            Engine::Log::Info("the product " + id + " should have a valid receipt");
            continue;
        }
        if (!subscription) {
            Engine::Log::Info("the product " + id + " is not a subscription product");
            continue;
        }
        // The store's JSON for a product is optional; without an entry the reader gets nullopt.
        auto json = dictOS.find(id);
        const SubscriptionInfo info =
            Platform::Purchasing::SubscriptionInfoReader(
                *product, json != dictOS.end() ? std::optional<std::string>(json->second) : std::nullopt)
                .GetSubscriptionInfo();
        subInfos_.InsertOrAssign(id, info);
        LogProperties(id, info);
        // The two tests treat an unclear answer differently: subscribed must be a definite True,
        // while a free trial that cannot be told counts as no trial. Subscribed True with an
        // unclear trial therefore sets the flag, and no code here clears it again.
        if (ResultExtension::ToBool(info.subscribed) && info.freeTrial != Answer::True) {
            Remember(WentAfterFreeTrialKey, id, true);
        }
        // The cached flag changes only when an active subscription is seen or a remembered one
        // ends. Seen active, then inactive twice, a subscription raises the event once, on the
        // second pass.
        if (IsSubscribed(id)) {
            Remember(IsSubscribedTo, id, true);
        } else if (Remembered(IsSubscribedTo, id)) {
            EndSubscription(id, true);
        }
    }
    init = true;
    return Engine::Promise<bool>::Resolved(true);
}

} // namespace Vorbex::Services::ExternalServices::IAP
