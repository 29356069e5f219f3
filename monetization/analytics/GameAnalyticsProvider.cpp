/*
 * Feeds the game-analytics SDK with design events and purchases. An event is reduced to its key
 * and value, and a purchase to a price in cents with its currency, product, receipt and signature;
 * the quantity and the transaction id are not passed on.
 */
#include "monetization/analytics/GameAnalyticsProvider.h"

#include "engine/scene/GameObject.h"
#include "foundation/json/JSONNumberFormat.h"
#include "platform/gamemetrics/GameMetricsSdk.h"

#include <cmath>

namespace Vorbex::Services::ExternalServices::Analytics {

using Platform::GameMetrics::GameMetricsSdk;

void GameAnalyticsProvider::Init() {
    auto holder = Engine::GameObject::Create("GameAnalytics");
    holder->AddComponent<Platform::GameMetrics::GameMetricsComponent>();
    holder->AddComponent<Platform::GameMetrics::GameMetricsSpecialEvents>();
    // The SDK's components live on this object, so it must survive scene changes.
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
    GameMetricsSdk::Initialize();
}

// Rounding matters because prices are rarely exact in binary: 0.29 * 100 comes out just below 29,
// which truncation would turn into 28. A true tie goes to the even cent, so 0.125 gives 12 and
// 0.375 gives 38.
std::int32_t GameAnalyticsProvider::ToCents(double unitPrice) {
    // nearbyint rounds ties to even in the default rounding mode.
    return Libs::JSON::SaturatingCast<std::int32_t>(std::nearbyint(unitPrice * 100.0));
}

void GameAnalyticsProvider::SendTransaction(const std::string& productId, const std::string& currencyCode,
                                            std::int32_t /*quantity*/, double unitPrice,
                                            const std::optional<std::string>& /*transactionId*/,
                                            const std::optional<std::string>& receipt,
                                            const std::optional<std::string>& signature) {
    GameMetricsSdk::SendGooglePlayBusinessEvent(currencyCode, ToCents(unitPrice), "IAP", productId, "", receipt,
                                                signature);
}

void GameAnalyticsProvider::SendEvent(const std::string& key, float value,
                                      std::shared_ptr<AnalyticsParameters> /*parameters*/) {
    GameMetricsSdk::SendDesignEvent(key, value);
}

} // namespace Vorbex::Services::ExternalServices::Analytics
