/*
 * Connects the analytics centre to the attribution SDK, driven by one API key from the settings.
 * The key is read and checked once, then kept; an SDK instance is fetched on first use and shared
 * by purchases, events and consent. Without a valid key there is no instance, and these calls do
 * nothing. Init connects it and creates a lasting object whose behaviour fetches the instance and
 * connects again when the app resumes.
 */
#include "monetization/analytics/TenjinProvider.h"

#include "backend/account/DeviceCulture.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "foundation/log/DovixLog.h"

#include <algorithm>
#include <optional>

namespace Vorbex::Services::ExternalServices::Analytics {
namespace {

using Platform::Attribution::AttributionSdk;
using Services::UI::Orlacon::DovixLog;
using Services::UI::Orlacon::LogSource;

// The optional separates a key not yet read from one that was read and refused, which is held as
// an empty string.
std::optional<std::string>& Key() {
    static std::optional<std::string> key;
    return key;
}

// Compares plain ASCII ranges, so the result does not depend on the locale. A lower-case letter or
// a trailing space makes the key invalid.
bool IsValidKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

} // namespace

const std::string& TenjinProvider::API_KEY() {
    auto& key = Key();
    if (!key) {
        std::string value = Engine::Settings::GetString(kApiKeySetting);
        if (!IsValidKey(value)) {
            // The value itself is a secret, even when mistyped: name only the setting.
            DovixLog::LogError(LogSource::Analytics,
                               "The attribution SDK needs the setting " + std::string(kApiKeySetting) +
                                   " (environment variable " + Engine::Settings::EnvironmentName(kApiKeySetting) +
                                   "): 32 upper-case letters and digits; attribution stays off");
            value.clear();
        }
        // A refused key is kept as well, so the error is logged once and not at every event; a
        // corrected setting is not picked up while the key is held.
        key = std::move(value);
    }
    return *key;
}

// Returns a reference to the slot itself, so that the lazy fetch, the resume handler and the test
// reset can replace the instance.
Engine::Ref<Platform::Attribution::AttributionInstance>& TenjinProvider::tenjinInstance() {
    static Engine::Ref<Platform::Attribution::AttributionInstance> instance;
    return instance;
}

Engine::Ref<Platform::Attribution::AttributionInstance> TenjinProvider::TenjinInstance() {
    auto& instance = tenjinInstance();
    // Fetches only while the slot is empty and the key is usable, so the result can be null and
    // the callers test it before use.
    if (instance == nullptr && !API_KEY().empty()) instance = AttributionSdk::GetInstance(API_KEY());
    return instance;
}

// Sends receipt and signature but no transaction id; the iOS form below sends the transaction id
// and receipt but no signature.
void TenjinProvider::CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode,
                                              std::int32_t quantity, double unitPrice,
                                              const std::optional<std::string>& receipt,
                                              const std::optional<std::string>& signature) {
    if (auto instance = TenjinInstance(); instance != nullptr)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, std::nullopt, receipt, signature);
}

void TenjinProvider::CompletedIosPurchase(const std::string& productId, const std::string& currencyCode,
                                          std::int32_t quantity, double unitPrice,
                                          const std::optional<std::string>& transactionId,
                                          const std::optional<std::string>& receipt) {
    if (auto instance = TenjinInstance(); instance != nullptr)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, transactionId, receipt, std::nullopt);
}

// These names are passed on whichever way the user answers; the list below is added only with
// consent.
const std::vector<std::string>& TenjinProvider::AlwaysOptInParams() {
    static const std::vector<std::string> names = {"ip_address", "advertising_id", "developer_device_id",
                                                   "limit_ad_tracking", "referrer", "iad", "platform",
                                                   "os_version", "locale", "device_model", "build_id"};
    return names;
}

const std::vector<std::string>& TenjinProvider::ConsentOptInParams() {
    static const std::vector<std::string> names = {
        "device",        "timezone",     "country",        "connection_type", "os_version_release",
        "screen_width",  "screen_height", "device_brand",  "device_product",  "device_model_name",
        "device_cpu",    "device_manufacturer", "carrier"};
    return names;
}

void TenjinProvider::Init() {
    auto instance = TenjinInstance();
    // Leaves _isReady unset when there is no valid key, and creates no object for the resume
    // handler.
    if (instance == nullptr) return;
    instance->Connect();
    // The behaviour needs an object that outlives scene changes, or resumes after a scene change
    // would no longer reach it.
    auto holder = Engine::GameObject::Create("Tenjin");
    holder->AddComponent<TenjinBehaviour>();
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(holder));
    _isReady = true;
}

void TenjinProvider::SendTransaction(const std::string& productId, const std::string& currencyCode,
                                     std::int32_t quantity, double unitPrice,
                                     const std::optional<std::string>& /*transactionId*/,
                                     const std::optional<std::string>& receipt,
                                     const std::optional<std::string>& signature) {
    // Takes the Android form, which has no place for the transaction id.
    CompletedAndroidPurchase(productId, currencyCode, quantity, unitPrice, receipt, signature);
}

void TenjinProvider::SendEvent(const std::string& key, float value,
                               std::shared_ptr<AnalyticsParameters> /*parameters*/) {
    // The SDK takes the value as text, so it is formatted first; the parameters are not sent.
    if (auto instance = TenjinInstance(); instance != nullptr)
        instance->SendEvent(key, MetaGame::DeviceCulture::ToTwoDecimalsText(value));
}

// Does not depend on Init having run, because the instance is fetched on first use.
void TenjinProvider::SetUserConsent(bool consent) {
    auto instance = TenjinInstance();
    if (instance == nullptr) return;
    // A copy, because the consent names are appended to it and the static list must stay as it is.
    // Refusal passes 11 names, consent 11 + 13 = 24.
    std::vector<std::string> names = AlwaysOptInParams();
    if (consent) names.insert(names.end(), ConsentOptInParams().begin(), ConsentOptInParams().end());
    instance->OptInParams(std::move(names));
}

void TenjinProvider::TenjinBehaviour::OnApplicationPause(bool pauseStatus) {
    // Acts only on the return from a pause. The key test also ensures that no instance is
    // requested with an empty key.
    if (pauseStatus || API_KEY().empty()) return;
    tenjinInstance() = AttributionSdk::GetInstance(API_KEY());
    tenjinInstance()->Connect();
}

// Forgets the key and the instance together, so the next use reads the setting again and does not
// keep an instance made with the old key.
void TenjinProvider::ResetForTests() {
    Key().reset();
    tenjinInstance() = nullptr;
}

} // namespace Vorbex::Services::ExternalServices::Analytics
