#pragma once

#include "engine/core/Event.h"
#include "engine/promise/Promise.h"
#include "foundation/singleton/Singleton.h"
#include "monetization/gdpr/CONSENT_TARGET.h"
#include "monetization/gdpr/GDPRDelegates.h"
#include "monetization/gdpr/IPopUpProvider.h"
#include "monetization/gdpr/UserData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::ExternalServices::GDPR {

// The player's consent: the stored answers, whether the player must be asked, the first pop-up at start-up (its
// Init promise settles once it has closed), the reminder while not everything is accepted, and a report of every
// change to analytics. Main thread only.
class GDPRManager : public Tools::Class::Singleton<GDPRManager>, public std::enable_shared_from_this<GDPRManager> {
public:
    using CONSENT_TARGET = GDPR::CONSENT_TARGET;
    using CONSENT_TYPE = GDPR::CONSENT_TYPE;

    static constexpr std::string_view CONSENT_CACHE_KEY = "consent_key_cache";

    // Reads the stored answers. Throws std::logic_error when the instance already exists.
    GDPRManager();

    // The first call shows the first pop-up when the player must be asked; every call returns the same promise,
    // resolved once that pop-up has first closed (at once when none is needed). Never rejects.
    Engine::Promise<void> Init();

    bool IsGDPRNeeded() const { return _userData->IsGDPRNeeded(); }
    bool IsGDPRNotFullyAccepted() const { return _userData->NotAllAccepted(); }
    CONSENT_TYPE GetUserConsent(CONSENT_TARGET key) const;
    CONSENT_TYPE GetUserConsent(const std::string& key) const;

    // The choice page.
    void ShowPopUp(const std::string& location) { ShowPopUp(location, true); }
    // Nothing outside Europe; else "show popup GDPR", then the choice page (force) or the first page.
    void ShowPopUp(const std::string& location, bool force);
    // Deletes the stored entry; the answers in memory stay for this run.
    void ClearCache();

    const std::shared_ptr<UserData>& Data() const { return _userData; }
    const std::shared_ptr<IPopUpProvider>& Provider() const { return _provider; }

    static GDPRConsentChangedDelegate& OnConsentChanged();
    static GDPRInitializedDelegate& OnGDPRInitialized();
    static GDPRPopUpShownDelegate& OnPopUpShown();
    static GDPROnPopUpClosedDelegate& OnPopUpClosed();

    // Forgets the instance and every subscription of the static events.
    static void ResetForTests();

private:
    void DefineProvider();
    void Save();
    void CheckIfDisplayNotification();
    void OnUserConsentChanged(CONSENT_TARGET key, CONSENT_TYPE consentType);
    void OnProviderInitPopUpClosed();
    void OnProviderPopUpClosed();

    std::shared_ptr<UserData> _userData;
    std::shared_ptr<IPopUpProvider> _provider;
    Engine::Promise<void> _initPromise;
    std::optional<Engine::SubscriptionToken> initCloseToken_;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
