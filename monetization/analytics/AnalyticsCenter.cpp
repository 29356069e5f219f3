/*
 * Turns each report into a call on a provider and carries it through two stages of main-thread
 * routines: the first waits for the centre and looks up the addressed providers, the second waits
 * for one provider and makes the call. The public reporting methods differ in the call they build
 * and the list they address, and share Dispatch for the rest. They meet Init at the pointer in
 * Held, which is set only after the providers are defined, so a report made before Init waits for
 * it.
 */
#include "monetization/analytics/AnalyticsCenter.h"

#include "backend/account/UserDataInfos.h"
#include "engine/log/Log.h"
#include "engine/scene/Routine.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/FacebookAnalytics.h"
#include "monetization/analytics/GameAnalyticsProvider.h"
#include "monetization/analytics/TenjinProvider.h"
#include "monetization/staff/VorbexerChecker.h"

#include <algorithm>
#include <functional>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using Services::UI::Orlacon::DovixLog;
using Services::UI::Orlacon::LogSource;
using Tools::Plexa::MainThreadExecutor;
using PROVIDERS = AnalyticsCenter::PROVIDERS;
using ProviderList = AnalyticsCenter::ProviderList;
using ProviderCall = std::function<void(IAnalyticsProvider&)>;

constexpr float kCentreCheckSeconds = 0.2f;
constexpr float kProviderCheckSeconds = 0.05f;

// Null until Init stores the centre. The reference lets Init and ResetForTests replace the pointer
// that the waiting routines test.
std::shared_ptr<AnalyticsCenter>& Held() {
    static std::shared_ptr<AnalyticsCenter> instance;
    return instance;
}

// The player's analytics consent, read once when the centre starts. Until the consent service exists the consent
// counts as not granted; then this reads GDPRManager's stored answer for ANALYTICS (granted when ACCEPTED, 1).
bool AnalyticsConsentGranted() { return false; }

// Both arguments are taken by value because the routine outlives the caller's frame; references
// would dangle after the first wait. The condition is tested before waiting, so a provider that is
// already ready gets no extra delay here.
Engine::Routine DeliverWhenReady(std::shared_ptr<IAnalyticsProvider> provider, ProviderCall call) {
    while (!Held() || !provider->IsReady()) co_await Engine::WaitForSeconds(kProviderCheckSeconds);
    call(*provider);
}

// `nobodyWarning`, when not empty, is logged once the centre exists if the list is empty.
Engine::Routine DispatchWhenCentreExists(ProviderList providers, ProviderCall call, std::string nobodyWarning) {
    while (!Held()) co_await Engine::WaitForSeconds(kCentreCheckSeconds);
    if (providers.empty() && !nobodyWarning.empty()) Engine::Log::Warning(nobodyWarning);
    const auto centre = Held();
    // A listed provider that the centre does not hold is skipped without a warning. With the
    // default game-play list, FACEBOOK and GAME_ANALYTICS are found, while COUNTLY and FLURRY are
    // passed over.
    for (const PROVIDERS value : providers) {
        if (const auto* provider = centre->_providers.Find(value))
            MainThreadExecutor::ExecuteCoroutine(DeliverWhenReady(*provider, call));
    }
}

// Settles the list at the time of the call. ALL anywhere in it replaces the whole list, so {ALL,
// FACEBOOK} reaches FACEBOOK once; without ALL duplicates stay, and {FACEBOOK, FACEBOOK} is
// delivered twice.
ProviderList Addressed(std::optional<ProviderList> providers) {
    ProviderList list = providers ? std::move(*providers) : ProviderList();
    if (std::find(list.begin(), list.end(), PROVIDERS::ALL) != list.end()) list = AnalyticsCenter::GetAllProviders();
    return list;
}

void Dispatch(ProviderList providers, ProviderCall call, std::string nobodyWarning = {}) {
    MainThreadExecutor::ExecuteCoroutine(
        DispatchWhenCentreExists(std::move(providers), std::move(call), std::move(nobodyWarning)));
}

// Value is deduced from the calling overload and captured by copy, so a text is still valid at
// delivery and a flag is not turned into a number on the way.
template <class Value>
void DispatchUserProperty(const std::string& key, Value value, std::optional<ProviderList> providers) {
    Dispatch(Addressed(std::move(providers)),
             [key, value](IAnalyticsProvider& provider) { provider.SetUserProperty(key, value); });
}

} // namespace

AnalyticsCenter::AnalyticsCenter() { MetaGame::UserDataInfos::UserDataInfos::Instance(); }

void AnalyticsCenter::Init() {
    Engine::Log::Info("Init");
    if (Held()) return;
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<AnalyticsCenter> centre(new AnalyticsCenter());
    // Run after construction, so that a derived centre's own providers are the ones defined.
    centre->DefineProviders();
    // Published last: a routine that sees the centre may look into _providers at once. If
    // DefineProviders throws, Held stays empty and a later Init starts over.
    Held() = std::move(centre);
}

void AnalyticsCenter::DefineProviders() {
    _providers.InsertOrAssign(PROVIDERS::FACEBOOK, std::make_shared<FacebookAnalytics>());
    _providers.InsertOrAssign(PROVIDERS::TENJIN, std::make_shared<TenjinProvider>());
    _providers.InsertOrAssign(PROVIDERS::GAME_ANALYTICS, std::make_shared<GameAnalyticsProvider>());

    const bool consent = AnalyticsConsentGranted();
    // Consent is set before Init for each provider, so that it is already known when the provider
    // starts. Reversing the two calls would start a provider without the player's answer.
    for (auto& [value, provider] : _providers) {
        provider->SetUserConsent(consent);
        provider->Init();
    }
    SetUserProperty("is Vorbexer", VorbexerChecker::VorbexerChecker::IsVorbexer(std::string()));
}

void AnalyticsCenter::SendEvent(const std::string& key, float value, std::shared_ptr<Parameters> parameters,
                                std::optional<ProviderList> providers) {
    // The delivery below dereferences the map, so a null one has to be replaced before it is
    // captured.
    if (!parameters) parameters = std::make_shared<Parameters>();
    // Tested here because the list is moved away in the next statement. An empty list is thus
    // reported twice: at once in this log, and in the engine's log when the centre exists.
    if (!providers || providers->empty())
        DovixLog::LogWarning(LogSource::Analytics, "No providers defined, not sending anything!");
    Dispatch(
        Addressed(std::move(providers)),
        [key, value, parameters](IAnalyticsProvider& provider) {
            // A copy for each provider keeps one provider's changes to the map from reaching the
            // next. JSON nodes inside it are held by pointer and remain shared.
            provider.SendEvent(key, value, std::make_shared<Parameters>(*parameters));
        },
        "Event " + key + " couldn't be sent because no provider was given.");
}

void AnalyticsCenter::SendGamePlayEvent(const std::string& key, float value, std::shared_ptr<Parameters> parameters) {
    // The settings list is copied into the optional argument, so later edits to the settings do
    // not redirect this event.
    SendEvent(key, value, std::move(parameters), GetGamePlayProviders());
}

void AnalyticsCenter::SendUAEvent(const std::string& key, float value, std::shared_ptr<Parameters> parameters) {
    SendEvent(key, value, std::move(parameters), GetUAProviders());
}

void AnalyticsCenter::SendTransaction(const std::string& productId, const std::string& currencyCode,
                                      std::int32_t quantity, double unitPrice, std::optional<std::string> transactionId,
                                      std::optional<std::string> receipt, std::optional<std::string> signature) {
    // Captures by value since the strings belong to the caller and may be gone at delivery. The
    // list names nine providers, and those the centre does not hold drop out at the lookup.
    Dispatch(GetAllProviders(), [=](IAnalyticsProvider& provider) {
        provider.SendTransaction(productId, currencyCode, quantity, unitPrice, transactionId, receipt, signature);
    });
}

void AnalyticsCenter::SetUserProperty(const std::string& key, std::int32_t value,
                                      std::optional<ProviderList> providers) {
    DispatchUserProperty(key, value, std::move(providers));
}

void AnalyticsCenter::SetUserProperty(const std::string& key, bool value, std::optional<ProviderList> providers) {
    DispatchUserProperty(key, value, std::move(providers));
}

void AnalyticsCenter::SetUserProperty(const std::string& key, float value, std::optional<ProviderList> providers) {
    DispatchUserProperty(key, value, std::move(providers));
}

void AnalyticsCenter::SetUserProperty(const std::string& key, const std::string& value,
                                      std::optional<ProviderList> providers) {
    DispatchUserProperty(key, value, std::move(providers));
}

void AnalyticsCenter::SaveUserProperties(std::optional<ProviderList> providers) {
    Dispatch(Addressed(std::move(providers)), [](IAnalyticsProvider& provider) { provider.SaveUserProperties(); });
}

AnalyticsCenter::ProviderList& AnalyticsCenter::GetGamePlayProviders() {
    // The temporary pointer ends with this statement, but the settings stay alive in their own
    // static holder, so the reference remains valid until that holder is reset. Edits made through
    // it last for the run.
    return AnalyticsProviderConfig::Instance()->gamePlayProvidersConfig;
}

AnalyticsCenter::ProviderList AnalyticsCenter::GetGamePlayProviders(PROVIDERS exclude) {
    // Works on a copy so the settings stay unchanged. Excluding COUNTLY from the defaults leaves
    // FACEBOOK, GAME_ANALYTICS and FLURRY.
    ProviderList list = GetGamePlayProviders();
    list.erase(std::remove(list.begin(), list.end(), exclude), list.end());
    return list;
}

AnalyticsCenter::ProviderList& AnalyticsCenter::GetUAProviders() {
    return AnalyticsProviderConfig::Instance()->uaProvidersConfig;
}

AnalyticsCenter::ProviderList AnalyticsCenter::GetAllProviders() {
    ProviderList all;
    for (const auto& [value, name] : kProviderNames)
        if (value != PROVIDERS::ALL) all.push_back(value);
    return all;
}

std::shared_ptr<AnalyticsCenter> AnalyticsCenter::_instance() { return Held(); }

void AnalyticsCenter::ResetForTests() { Held().reset(); }

} // namespace Vorbex::Services::ExternalServices::Analytics
