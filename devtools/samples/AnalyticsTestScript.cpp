/*
 * Makes one pass of analytics calls when the scene starts and shows the outcome in the optional
 * text. The calls run in order inside one try block, so the first std::exception skips the rest
 * and its message is logged and shown instead of the success text.
 */
#include "devtools/samples/AnalyticsTestScript.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/json/JSONObject.h"
#include "monetization/analytics/AnalyticsCenter.h"

#include <exception>
#include <memory>

namespace Dovix::Template::Analytics {

namespace {

using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;

void SendEachKind() {
    AnalyticsCenter::Init();
    AnalyticsCenter::SendGamePlayEvent("test1", 20.736f, nullptr);

    auto product = std::make_shared<Vorbex::Libs::JSON::JSONObject>();
    product->Add("category_id", "toto");
    product->Add("product_id", "myTest");
    auto parameters = std::make_shared<AnalyticsCenter::Parameters>();
    // Both names carry the very same object.
    (*parameters)["hello"] = product;
    (*parameters)["hello2"] = product;
    AnalyticsCenter::SendUAEvent("test2", 2.0f, parameters);

    AnalyticsCenter::SendTransaction("productId", "USD", 1, 99, "transactionId", "receipt", std::nullopt);
    // The value is drawn anew on each run, and the provider list limits the property to COUNTLY.
    AnalyticsCenter::SetUserProperty("coins", Engine::Random::Range(0, 1000),
                                     AnalyticsCenter::ProviderList{AnalyticsCenter::PROVIDERS::COUNTLY});
}

} // namespace

void AnalyticsTestScript::Start() {
    try {
        SendEachKind();
        if (text != nullptr) {
            // Success means only that no call threw; the code does not wait for or check delivery.
            text->SetText("Success!");
            text->SetColor(Engine::Color::Green());
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        if (text != nullptr) {
            text->SetText(error.what());
            text->SetColor(Engine::Color::Red());
        }
    }
}

} // namespace Dovix::Template::Analytics
