/*
 * Walks the configured purchases and asks the facade to consume them, no-ads first and then the
 * other products by name. Report attaches the log handlers to each promise, so the lines appear as
 * the answers come, not necessarily in request order.
 */
#include "devtools/samples/ConsumeAll.h"

#include "devtools/samples/PurchaseCommandSupport.h"
#include "engine/log/Log.h"
#include "engine/promise/Promise.h"
#include "foundation/log/LogText.h"
#include "monetization/facade/MonetizationManager.h"

#include <exception>

namespace {

using Vorbex::Services::UI::Orlacon::LogText;

// The consume result after `line`; a refusal (purchases not ready) is only an information line.
void Report(const Engine::Promise<bool>& consumed, std::string line) {
    // The handler keeps its own copy of the text, as the promise may settle after Report has
    // returned.
    consumed.Done([line](const bool& result) { PurchaseCommandSupport::LogIap(line + LogText::Of(result)); },
                  [](const std::exception_ptr& error) { Engine::Log::Info(LogText::Of(error)); });
}

} // namespace

void ConsumeAll::Execute() {
    const auto facade = Vorbex::Services::Monetization::MonetizationManager::Instance();
    const auto purchases = PurchaseCommandSupport::ConfiguredPurchases();
    // An empty bundle is taken as no no-ads product being configured.
    if (!purchases.noAds.bundle.empty()) Report(facade->ConsumeNoAds(), "No Ads consumed : ");
    for (const auto& product : purchases.otherProducts)
        Report(facade->ConsumeInApp(product.name), "Product consumed : " + product.name + ": ");
}
