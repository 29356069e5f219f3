/*
 * Connects the pop-up provider, the stored answers and the public consent events. Init creates the
 * provider and subscribes to it; answers then flow from the provider into the user data,
 * analytics, the change event and the cache. Closing the first pop-up, or not needing one, raises
 * the initialized event, which resolves the promise Init returned. The events are static, so
 * handlers may subscribe before the manager exists, while the provider exists only from Init on.
 */
#include "monetization/gdpr/GDPRManager.h"

#include "backend/cache/DataCache.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "monetization/analytics/GDPREvents.h"
#include "monetization/gdpr/GDPRBridge.h"
#include "monetization/gdpr/VorbexGDPRProvider.h"

#include <stdexcept>

namespace Vorbex::Services::ExternalServices::GDPR {

using Analytics::GDPREvents;
using DevTools::Cache::DataCache;
using DevTools::Cache::TIME_UNIT;
using Tools::Plexa::MainThreadExecutor;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

struct StaticEvents {
    GDPRConsentChangedDelegate onConsentChanged;
    GDPRInitializedDelegate onGDPRInitialized;
    GDPRPopUpShownDelegate onPopUpShown;
    GDPROnPopUpClosedDelegate onPopUpClosed;
};

// Built on first use, so a subscription made during static initialization still finds live events.
StaticEvents& Events() {
    static StaticEvents events;
    return events;
}

} // namespace

GDPRConsentChangedDelegate& GDPRManager::OnConsentChanged() { return Events().onConsentChanged; }
GDPRInitializedDelegate& GDPRManager::OnGDPRInitialized() { return Events().onGDPRInitialized; }
GDPRPopUpShownDelegate& GDPRManager::OnPopUpShown() { return Events().onPopUpShown; }
GDPROnPopUpClosedDelegate& GDPRManager::OnPopUpClosed() { return Events().onPopUpClosed; }

GDPRManager::GDPRManager() {
    if (HasInstance()) throw std::logic_error("You shouldn't create a new instance of this class");
    _userData = DataCache::GetOne<UserData>(std::string(CONSENT_CACHE_KEY));
    // A missing cache entry becomes empty data, so the other methods can use _userData without a
    // null check.
    if (!_userData) _userData = std::make_shared<UserData>();
}

Engine::Promise<void> GDPRManager::Init() {
    // The provider doubles as the "already started" mark: a second call subscribes nothing again
    // and shows no second pop-up.
    if (_provider) return _initPromise;
    // Must come before the subscriptions: it replaces _initPromise, and the handler below captures
    // a copy of that promise.
    DefineProvider();
    // Weak, so the handlers do not keep the manager alive; this needs an instance owned by a
    // shared_ptr.
    const std::weak_ptr<GDPRManager> weak = weak_from_this();
    _provider->OnPopUpClosed().Subscribe([weak] {
        if (auto self = weak.lock()) self->OnProviderPopUpClosed();
    });
    _provider->OnPopUpShown().Subscribe([](const std::string& location, bool isForced, const std::string& provider) {
        OnPopUpShown().Raise(location, isForced, provider);
    });
    _provider->OnProviderChangedConsent().Subscribe([weak](CONSENT_TARGET key, CONSENT_TYPE type) {
        if (auto self = weak.lock()) self->OnUserConsentChanged(key, type);
    });
    OnGDPRInitialized().Subscribe([promise = _initPromise] {
        // The event is public and static and can be raised again, so an already settled promise is
        // left alone.
        if (promise.IsPending()) promise.Resolve();
    });

    if (IsGDPRNeeded()) {
        // Subscribed before the pop-up is requested, so even an immediate close is noticed.
        initCloseToken_ = _provider->OnPopUpClosed().Subscribe([weak] {
            if (auto self = weak.lock()) self->OnProviderInitPopUpClosed();
        });
        ShowPopUp("Init", false);
    } else {
        CheckIfDisplayNotification();
        OnGDPRInitialized().Raise();
    }
    return _initPromise;
}

GDPRManager::CONSENT_TYPE GDPRManager::GetUserConsent(CONSENT_TARGET key) const {
    // ADS is looked up as "ADS", the same text OnUserConsentChanged stores under.
    return GetUserConsent(ConsentTargetName(key));
}

GDPRManager::CONSENT_TYPE GDPRManager::GetUserConsent(const std::string& key) const {
    return _userData->GetConsent(key);
}

void GDPRManager::ShowPopUp(const std::string& location, bool force) {
    // Checked ahead of the provider, so outside Europe even a call before Init returns without
    // logging an error.
    if (!GDPRBridge::Instance().IsInEurope()) return;
    // Without Init there is no pop-up to show.
    if (!_provider) {
        DovixLog::LogError(LogSource::GDPR, "GDPR popup asked for before Init : " + location);
        return;
    }
    // Sent when the pop-up is asked for, whereas OnPopUpShown waits for the provider's own report.
    GDPREvents::PopUpShow(true, location);
    if (force) {
        _provider->ReShowPopUp(location);
    } else {
        _provider->ShowInitPopUp(location);
    }
}

// A later changed answer goes through Save, which writes the whole entry back.
void GDPRManager::ClearCache() { DataCache::RemoveOne(std::string(CONSENT_CACHE_KEY)); }

void GDPRManager::DefineProvider() {
    _provider = std::make_shared<VorbexGDPRProvider>();
    _initPromise = Engine::Promise<void>();
}

void GDPRManager::Save() {
    DataCache::CacheOne<UserData>(std::string(CONSENT_CACHE_KEY), _userData, -1, TIME_UNIT::Milliseconds, true);
}

void GDPRManager::CheckIfDisplayNotification() {
    const std::weak_ptr<GDPRManager> weak = weak_from_this();
    MainThreadExecutor::ExecuteInUpdate([weak] {
        auto self = weak.lock();
        // Judged when the queued task runs, not when it was queued, so answers given in between
        // count.
        if (self && self->_provider && self->IsGDPRNotFullyAccepted()) self->_provider->ShowNotification();
    });
}

void GDPRManager::OnUserConsentChanged(CONSENT_TARGET key, CONSENT_TYPE consentType) {
    // Read before SetConsent overwrites it, as the change event carries both values.
    const CONSENT_TYPE old = GetUserConsent(key);
    // When SetConsent returns false, nothing is reported, raised or saved.
    if (!_userData->SetConsent(ConsentTargetName(key), consentType)) return;
    GDPREvents::ConsentChange(key, consentType);
    OnConsentChanged().Raise(key, old, consentType);
    Save();
}

void GDPRManager::OnProviderInitPopUpClosed() {
    // One-shot: once the token is dropped, closing a reopened pop-up no longer raises the
    // initialized event.
    if (initCloseToken_) {
        _provider->OnPopUpClosed().Unsubscribe(*initCloseToken_);
        initCloseToken_.reset();
    }
    CheckIfDisplayNotification();
    OnGDPRInitialized().Raise();
}

void GDPRManager::OnProviderPopUpClosed() {
    CheckIfDisplayNotification();
    OnPopUpClosed().Raise();
}

void GDPRManager::ResetForTests() {
    Singleton<GDPRManager>::ResetForTests();
    Events() = StaticEvents{};
}

} // namespace Vorbex::Services::ExternalServices::GDPR
