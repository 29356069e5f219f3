/*
 * Sets up a running shop for controller tests: a cached player catalogue, a started purchases
 * service and an analytics centre that reports to a recorder. SetUp clears the shared singletons,
 * stores the settings and then starts the services that need them, and TearDown clears them again,
 * so no state passes from one test to the next. A test acts through the shop and then inspects the
 * result from three sides: live objects through Catalogue, Category and Product, the saved entry
 * through StoredQuantity, and outgoing traffic through ShopRequests, LastLoad and Events.
 */
#pragma once

#include "engine/math/Random.h"
#include "engine/settings/Application.h"
#include "engine/settings/Resources.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/IAnalyticsProvider.h"
#include "monetization/facade/MonetizationManager.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/settings/MonetizationConfig.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/JavaBridge.h"
#include "platform/purchasing/StorePurchasing.h"
#include "shop/controller/ShopController.h"
#include "tests/shop/sdk/CatalogueFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ShopTests {

// Ruby sells for coins, premium and real money in a category that allows many of each; the tiara (owned and
// active) for coins in one that allows one of each. Rings are owned for the activation rules.
inline constexpr const char* kShopCatalogue = R"({
  "gems": {"category_id": "gems", "multiOwnership": true, "multiActivations": 1, "products": [
    {"product_id": "ruby", "category_id": "gems", "name": "Ruby", "level": 1,
     "prices": {"coins": 10, "premium_currency": 2, "IAP": {"price": 199, "currency": "EUR"}}},
    {"product_id": "opal", "category_id": "gems", "name": "Opal", "level": 1, "quantity": 2, "prices": {"coins": 5}},
    {"product_id": "jade", "category_id": "gems", "name": "Jade", "level": 0, "quantity": 3}]},
  "crowns": {"category_id": "crowns", "multiOwnership": false, "products": [
    {"product_id": "tiara", "category_id": "crowns", "name": "Tiara", "level": 1, "quantity": 1,
     "prices": {"coins": 30}}]},
  "rings": {"category_id": "rings", "multiOwnership": true, "multiActivations": 1, "products": [
    {"product_id": "band", "category_id": "rings", "quantity": 1, "activated": true},
    {"product_id": "hoop", "category_id": "rings", "quantity": 1},
    {"product_id": "loop", "category_id": "rings", "quantity": 0}]},
  "product_packs": {"category_id": "product_packs", "products": [
    {"product_id": "starter", "category_id": "product_packs", "content": [
      {"category_id": "gems", "product_id": "jade", "quantity": 1},
      {"category_id": "rings", "product_id": "loop", "quantity": 4}]}]}
})";

// The catalogue fixture with the player's catalogue cached, a purchases service started over the store stand-in
// (the shop's product ids are its store ids) and the analytics events recorded.
class ControllerFixture : public CatalogueFixture {
protected:
    using ShopController = Vorbex::Services::MetaGame::Shop::ShopController;
    using StorePurchasing = Platform::Purchasing::StorePurchasing;
    using MonetizationManager = Vorbex::Services::Monetization::MonetizationManager;
    using IAPManager = Vorbex::Services::Monetization::IAP::IAPManager;
    using AnalyticsCenter = Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;

    // The events as "key item" or "key item: reason".
    class EventRecorder : public Vorbex::Services::ExternalServices::Analytics::IAnalyticsProvider {
    public:
        bool IsReady() override { return true; }
        void Init() override {}
        // Transactions are dropped, so a test sees events only.
        void SendTransaction(const std::string&, const std::string&, std::int32_t, double,
                             const std::optional<std::string>&, const std::optional<std::string>&,
                             const std::optional<std::string>&) override {}
        // The parameters are dereferenced without a check, so an event has to come with a
        // parameter set, even an empty one.
        void SendEvent(const std::string& key, float,
                       std::shared_ptr<Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters> parameters)
            override {
            std::string line = key + " " + Text(*parameters, "item");
            if (parameters->Find("reason")) line += ": " + Text(*parameters, "reason");
            events.push_back(line);
        }
        std::vector<std::string> events;

    private:
        // A missing key and a value that is not a string both become "?", which keeps the line
        // readable and makes the gap visible in a failed comparison.
        static std::string Text(const Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters& parameters,
                                const std::string& key) {
            const auto* value = parameters.Find(key);
            const auto* text = value ? std::get_if<std::string>(&value->Get()) : nullptr;
            return text ? *text : "?";
        }
    };

    // The bundle equals the product id "ruby", which links the store entry to the catalogue. No
    // other product is listed here, so a test that buys another one for real money needs its own
    // entry.
    static constexpr const char* kPurchaseSettings = R"({"iap": {"otherProducts": [
        {"name": "Ruby", "bundle": "ruby", "type": "CONSOMABLE"}]}})";

    // The order matters: the reset would wipe the playing flag and the configuration state if it
    // came later, and the settings have to be in place before the purchases service starts.
    void SetUp() override {
        CatalogueFixture::SetUp();
        // Drops whatever the base set-up recorded, so the request helpers see only what follows.
        loads.clear();
        // Runs here as well as in TearDown, because the singletons may have been touched by tests
        // that use another fixture.
        ResetMonetization();
        Engine::Application::SetIsPlaying(true);
        Engine::Resources::Put("Monetization/MonetizationConfig", kPurchaseSettings);
        Engine::Random::ResetForTests();
        // The analytics centre asks the consent service, which asks where the player is.
        Platform::Android::GeolocationPlugin::Register();

        AnalyticsCenter::Init();
        recorder = std::make_shared<EventRecorder>();
        // Placed after Init so that the recorder replaces any provider already held under this
        // key.
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(AnalyticsCenter::PROVIDERS::AMPLITUDE, recorder);
        // Makes the recorder the only gameplay provider, so an event is recorded once and goes
        // nowhere else.
        AnalyticsCenter::GetGamePlayProviders().assign({AnalyticsCenter::PROVIDERS::AMPLITUDE});

        auto facade = MonetizationManager::Instance();
        IAPManager::Instance()->Init();
        // Completes the store's start by hand, after Init has asked for it, so that tests begin
        // with the store ready.
        StorePurchasing::FinishInitialize();
        // The facade's flag is set directly, marking the purchases container as started.
        facade->_iapContainer.CorrectlyInit = 1;

        Cache(false, kShopCatalogue);
    }
    // Undoes SetUp in reverse, with the base fixture last.
    void TearDown() override {
        ResetMonetization();
        Engine::Random::ResetForTests();
        CatalogueFixture::TearDown();
    }
    static void ResetMonetization() {
        MonetizationManager::ResetForTests();
        IAPManager::ResetForTests();
        StorePurchasing::ResetForTests();
        AnalyticsCenter::ResetForTests();
        Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
        Engine::Application::ResetForTests();
        Vorbex::Services::ExternalServices::GDPR::GDPRManager::ResetForTests();
        Platform::Android::JavaBridge::ResetForTests();
    }

    // "" for a resolved promise, "pending", or the rejection's text.
    template <class T>
    static std::string Error(const Engine::Promise<T>& promise) {
        // Pending is tested first, since a promise that has not settled is not rejected either and
        // would otherwise look like success.
        if (promise.IsPending()) return "pending";
        return promise.IsRejected() ? TestSupport::ErrorMessage(promise) : std::string();
    }

    // The events delivered so far (the centre hands them over on the frames that follow).
    std::vector<std::string> Events() {
        // Thirty frames of 1/60 s advance the loop by half a second, which also moves on any other
        // work that is waiting. The list is cumulative, so a second call returns the earlier
        // events again.
        for (int frame = 0; frame < 30; ++frame) Engine::FrameLoop::Step(1.0 / 60.0);
        return recorder->events;
    }

    static std::shared_ptr<ShopCatalogue> Catalogue() {
        // No frame is run here, so the promise must already be resolved; the catalogue cached in
        // SetUp makes that so. Otherwise the test is marked as failed and null is returned.
        auto catalogue = ShopSDK::GetCatalogue(false, false, false);
        EXPECT_TRUE(catalogue.IsResolved()) << Error(catalogue);
        return catalogue.IsResolved() ? catalogue.Value() : nullptr;
    }
    static std::shared_ptr<ShopCategory> Category(const std::string& categoryId) {
        // The id must exist in the catalogue, because the result of the lookup is dereferenced
        // directly. The same holds for the product lookup below.
        return *Catalogue()->Catalogue.Find(categoryId);
    }
    static std::shared_ptr<ShopProduct> Product(const std::string& categoryId, const std::string& productId) {
        return *Category(categoryId)->Products.Find(productId);
    }
    // The owned quantity as the stored entry holds it (-1 for a product it lacks).
    static int StoredQuantity(const std::string& categoryId, const std::string& productId) {
        // Reads the saved JSON and not the live objects, so it shows whether a change was really
        // stored. The category itself must be present; only an unknown product gives -1.
        const auto products = StoredCatalogue(false)->Get(categoryId)->AsObject()->Get("products")->AsArray();
        for (int i = 0; i < products->Count(); ++i) {
            const auto product = products->Get(i)->AsObject();
            if (product->Get("product_id")->Value() == productId) return product->Get("quantity")->AsInt();
        }
        return -1;
    }
    // The shop's own requests (not the catalogue loads or the money movements): route and parameters.
    std::vector<std::string> ShopRequests() const {
        std::vector<std::string> requests;
        for (const auto& load : loads) {
            // A search anchored at position 0 tests for a prefix, so every route that begins with
            // either text is left out.
            if (load.call.route.rfind("/shop/product/get", 0) == 0 || load.call.route.rfind("/money", 0) == 0) continue;
            requests.push_back(load.call.route + " " + load.parameters);
        }
        return requests;
    }
    const Load* LastLoad(const std::string& route) const {
        // Walks backwards to find the newest load with exactly this route. The pointer leads into
        // loads, so use it before another request is recorded.
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->call.route == route) return &*it;
        return nullptr;
    }

    // Shared with the analytics centre and made anew in SetUp, so each test starts with an empty
    // list of events.
    std::shared_ptr<EventRecorder> recorder;
};

} // namespace ShopTests
