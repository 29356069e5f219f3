#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "monetization/gdpr/GDPRDelegates.h"
#include "monetization/gdpr/GDPRPopUpPage.h"
#include "monetization/gdpr/PopUpState.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vorbex::Services::ExternalServices::GDPR {

// The consent pop-up: its pages, the darkening background behind them and the texts whose "@%" placeholder
// becomes the application's name, the organisation's name or the privacy link. Made from its template by the
// consent provider, which drives it by page state; NONE closes it.
class VorbexGDPRPopUp : public Engine::Behaviour {
public:
    using STATE = PopUpState;

    enum class KEY_TO_REPLACE : std::int32_t { APP_NAME = 0, ORGANISATION = 1, ACCOUNT_PRIVACY_LINK = 2 };
    enum class TEXT_FORMAT : std::int32_t { NO_MODIF = 0, FORCE_UPPER = 1, FORCE_LOWER = 2 };

    struct FieldApplier {
        std::vector<Engine::Ref<Engine::Text>> texts;
        KEY_TO_REPLACE KeytoReplace = KEY_TO_REPLACE::APP_NAME;
        TEXT_FORMAT TextFormat = TEXT_FORMAT::NO_MODIF;

        // The replacement text, "KEY NOT FOUND" for a key that names nothing. Case changes are ASCII only.
        std::string GetData() const;
        // Every "@%" of every text that exists becomes GetData().
        void Replace() const;
    };

    Engine::Ref<Engine::GameObject> Background;
    std::vector<Engine::Ref<GDPRPopUpPage>> Pages;
    std::vector<FieldApplier> Fields;
    // Filled at Init.
    std::map<STATE, Engine::Ref<GDPRPopUpPage>> pageDictionary;
    // The template's value is the state before the first switch.
    STATE ActualState = STATE::ANYTHING;
    std::int32_t oldFrameRate = 0;
    GDPRProviderConsentChangedDelegate OnProviderChangedConsent;
    GDPROnPopUpClosedDelegate OnPopUpClosed;

    // Once, right after creation: frame rate 60 until a close puts back the one found here, pages registered by
    // their states, texts filled in, the current state shown.
    void Init();
    // Hides every page, then shows the current state's page; NONE raises OnPopUpClosed and hides the background,
    // ANYTHING only hides the background.
    void UpdatePage();
    // Both do nothing when the state is the current one.
    void SwitchPage(std::int32_t stateIndex);
    void SwitchPage(STATE state);
    void SetBackgroundStatus(bool isActive);
    void SetUserConsentValue(CONSENT_TARGET key, CONSENT_TYPE type);

    // The frame rate set while the pop-up is first open.
    static constexpr std::int32_t kFrameRate = 60;
};

} // namespace Vorbex::Services::ExternalServices::GDPR
