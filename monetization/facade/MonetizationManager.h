#pragma once

#include "engine/promise/Promise.h"
#include "engine/registry/TypeRegistry.h"
#include "foundation/json/JSONObject.h"
#include "foundation/singleton/Singleton.h"
#include "monetization/ads/AdsDelegate.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/facade/ServiceContainer.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/iap/IAPManager.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::Monetization {

// The one entry to ads, purchases and the consent pop-up. Init runs the three services' start-up chain; every
// other operation first asks whether the service it needs started correctly and, if not, refuses with that
// service's full type name followed by "Not initialized" or "Didn't initialized correctly", never touching the
// service. Ten ad events of the ads service are relayed once its start-up succeeded. Main thread only.
class MonetizationManager : public Tools::Class::Singleton<MonetizationManager>,
                            public std::enable_shared_from_this<MonetizationManager> {
public:
    using AdsManager = Ads::AdsManager;
    using IAPManager = IAP::IAPManager;
    using GDPRManager = ExternalServices::GDPR::GDPRManager;
    using AdsDelegate = Ads::Event::AdsDelegate;
    using ProductPtr = IAPManager::ProductPtr;

    // Throws std::logic_error "You shouldn't create a new instance of this class" once the instance exists.
    MonetizationManager();
    MonetizationManager(const MonetizationManager&) = delete;
    MonetizationManager& operator=(const MonetizationManager&) = delete;

    // The start-up chain: purchases started, consent waited for, the analytics centre created, ads started and
    // waited for, then purchases waited for. A failing step marks only its own service failed. Resolves with
    // IsCorrectlyInit(); never rejects.
    Engine::Promise<bool> Init();

    bool IsCorrectlyInit() const;
    bool IsAdsCorrectlyInit() const { return _adsContainer.IsCorrectlyInit(); }
    bool IsInAppCorrectlyInit() const { return _iapContainer.IsCorrectlyInit(); }
    bool IsGdprCorrectlyInit() const { return _gdprContainer.IsCorrectlyInit(); }
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;
    bool IsDisplayingBanner() const;

    Engine::Promise<bool> DisplayInterstitial(const std::string& location, bool conditionalDisplay = true,
                                              bool loadingScreen = true);
    Engine::Promise<bool> DisplayRewarded(const std::string& location, std::function<void()> rewardCallback,
                                          bool loadingScreen = true);
    Engine::Promise<bool> DisplayBanner();
    void HideBanner();
    Engine::Promise<bool> ReDisplayBanner();
    bool IsConditionalDisplay();

    Engine::Promise<bool> BuyInApp(const std::string& name);
    Engine::Promise<bool> BuyInAppById(const std::optional<std::string>& bundleID);
    Engine::Promise<bool> BuyNoAds();
    // Already settled: resolved with the consume result.
    Engine::Promise<bool> ConsumeInApp(const std::string& name);
    Engine::Promise<bool> ConsumeNoAds();
    bool HasBought(const std::string& name);
    bool HasNoAds();
    Engine::Promise<std::vector<ProductPtr>> RestorePurchase();
    // Null on a refusal.
    std::shared_ptr<Libs::JSON::JSONObject> GetInAppLocalizedInfo(const std::string& name);

    void DisplayGDPR(const std::string& location);

    // Null when the service is ready; else its full type name directly followed by "Not initialized" (state 0)
    // or "Didn't initialized correctly" (state -1).
    template <class T>
    static std::optional<std::string> CheckService(const ServiceContainer<T>& serviceContainer) {
        if (serviceContainer.CorrectlyInit != 0 && serviceContainer.CorrectlyInit != -1) return std::nullopt;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find<T>();
        const std::string name = type ? type->FullName() : std::string();
        return name + (serviceContainer.CorrectlyInit == 0 ? "Not initialized" : "Didn't initialized correctly");
    }

    ServiceContainer<AdsManager> _adsContainer;
    ServiceContainer<IAPManager> _iapContainer;
    ServiceContainer<GDPRManager> _gdprContainer;

    AdsDelegate::InterstitialLoaded InterstitialLoaded;
    AdsDelegate::InterstitialStarted InterstitialStarted;
    AdsDelegate::InterstitialClosed InterstitialClosed;
    AdsDelegate::RewardedLoaded RewardedLoaded;
    AdsDelegate::RewardedStarted RewardedStarted;
    AdsDelegate::RewardedClosed RewardedClosed;
    AdsDelegate::RewardedRewarded RewardedRewarded;
    AdsDelegate::BannerLoaded BannerLoaded;
    AdsDelegate::BannerShown BannerShown;
    AdsDelegate::BannerHidden BannerHidden;

    // Forgets the instance.
    static void ResetForTests() { Singleton<MonetizationManager>::ResetForTests(); }

private:
    // Chain steps after the consent step and the ads step; `error` is the step's failure, or null.
    void AfterConsent(std::exception_ptr error, Engine::Promise<void> purchases, Engine::Promise<bool> result);
    void AfterAds(std::exception_ptr error, Engine::Promise<void> purchases, Engine::Promise<bool> result);
    void AfterPurchases(std::exception_ptr error, Engine::Promise<bool> result);
    void BindRelays();

    // A refused promise operation: the refusal, already rejected; none when the service is ready.
    template <class R, class T>
    static std::optional<Engine::Promise<R>> Refused(const ServiceContainer<T>& container) {
        if (auto refusal = CheckService(container)) return Engine::Promise<R>::Rejected(std::runtime_error(*refusal));
        return std::nullopt;
    }
    // A refused operation without a promise: the refusal written to the engine's error log; true when refused.
    template <class T>
    static bool RefusedAndLogged(const ServiceContainer<T>& container);
};

} // namespace Vorbex::Services::Monetization
