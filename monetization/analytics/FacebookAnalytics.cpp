/*
 * Passes analytics events and purchases on to the Facebook SDK. Both sends first build a list of
 * named app-event values: event parameters are converted by the type they hold, while the optional
 * purchase texts have a conversion of their own. No state is kept here, so readiness is asked of
 * the SDK on each call.
 */
#include "monetization/analytics/FacebookAnalytics.h"

#include "foundation/facebook/FbWraper.h"
#include "platform/facebook/FacebookSdk.h"

#include <type_traits>
#include <utility>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using Platform::Facebook::AppEventParameters;
using Platform::Facebook::AppEventValue;
using Platform::Facebook::FacebookSdk;

// Types without a branch of their own rely on implicit conversion, so a type added to
// AnalyticsValue must convert to AppEventValue or get a branch here, else this does not compile.
AppEventValue ToAppEventValue(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> AppEventValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, AnalyticsEnumValue>) return held.name;
            else if constexpr (std::is_same_v<T, Libs::JSON::JSONNodePtr>) {
                // A null JSON pointer becomes the empty alternative, because there is no node to
                // call ToString on.
                if (!held) return std::monostate();
                return held->ToString();
            } else {
                return held;
            }
        },
        value.Get());
}

AppEventValue ToAppEventValue(const std::optional<std::string>& text) {
    // An absent text keeps its name in the list with an empty value, while a present but empty
    // string stays a string.
    if (!text) return std::monostate();
    return *text;
}

} // namespace

bool FacebookAnalytics::IsReady() { return FacebookSdk::IsInitialized(); }

void FacebookAnalytics::Init() { Tools::Facebook::FbWraper::Init(); }

void FacebookAnalytics::SendTransaction(const std::string& productId, const std::string& currencyCode,
                                        std::int32_t quantity, double unitPrice,
                                        const std::optional<std::string>& transactionId,
                                        const std::optional<std::string>& receipt,
                                        const std::optional<std::string>& signature) {
    FacebookSdk::LogPurchase(static_cast<float>(unitPrice), currencyCode,
                             AppEventParameters{{"productId", productId},
                                                {"quantity", quantity},
                                                {"unitPrice", unitPrice},
                                                {"transactionId", ToAppEventValue(transactionId)},
                                                {"receipt", ToAppEventValue(receipt)},
                                                {"signature", ToAppEventValue(signature)}});
}

void FacebookAnalytics::SendEvent(const std::string& key, float value,
                                  std::shared_ptr<AnalyticsParameters> parameters) {
    AppEventParameters converted;
    // Without a map the event still goes out, with an empty parameter list.
    if (parameters) {
        converted.reserve(parameters->size());
        for (const auto& [name, parameter] : *parameters) converted.emplace_back(name, ToAppEventValue(parameter));
    }
    FacebookSdk::LogAppEvent(key, value, std::move(converted));
}

} // namespace Vorbex::Services::ExternalServices::Analytics
