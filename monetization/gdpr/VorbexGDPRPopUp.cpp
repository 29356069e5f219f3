/*
 * Runs the consent pop-up as a small state machine over its pages. Init registers the pages by
 * state, fills in the texts and shows the starting state; after that SwitchPage records a new
 * state and UpdatePage redraws from it. Page clicks and the provider both come in through
 * SwitchPage, and closing and consent answers go out through the two events.
 */
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include "engine/settings/Application.h"
#include "foundation/log/DovixLog.h"
#include "monetization/settings/MonetizationConfig.h"

#include <algorithm>

namespace Vorbex::Services::ExternalServices::GDPR {

using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;

namespace {

constexpr std::string_view kPlaceholder = "@%";

std::string ChangeCase(std::string text, bool upper) {
    std::transform(text.begin(), text.end(), text.begin(), [upper](char c) {
        // Bytes outside a-z pass unchanged, so the multi-byte characters of a UTF-8 name stay
        // intact.
        if (upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        return c;
    });
    return text;
}

} // namespace

std::string VorbexGDPRPopUp::FieldApplier::GetData() const {
    std::string data;
    switch (KeytoReplace) {
    case KEY_TO_REPLACE::APP_NAME: data = Engine::Application::ProductName(); break;
    case KEY_TO_REPLACE::ORGANISATION: data = Engine::Application::CompanyName(); break;
    case KEY_TO_REPLACE::ACCOUNT_PRIVACY_LINK:
        data = Monetization::MonetizationConfig::Instance()->Gdpr()->linkToPrivacy;
        break;
    // The marker text is put on screen like any other value, with the case change applied.
    default: data = "KEY NOT FOUND"; break;
    }
    if (TextFormat == TEXT_FORMAT::FORCE_UPPER) return ChangeCase(std::move(data), true);
    if (TextFormat == TEXT_FORMAT::FORCE_LOWER) return ChangeCase(std::move(data), false);
    return data;
}

void VorbexGDPRPopUp::FieldApplier::Replace() const {
    const std::string data = GetData();
    for (const auto& text : texts) {
        if (text == nullptr) continue;
        std::string value = text->GetText();
        // The search goes on after the inserted text, so data that itself contains "@%" cannot
        // loop for ever. With "@% and @%" and "Foo", the first replacement is at 0, the next
        // search starts at 3 and finds the second at 8.
        for (auto at = value.find(kPlaceholder); at != std::string::npos;
             at = value.find(kPlaceholder, at + data.size())) {
            value.replace(at, kPlaceholder.size(), data);
        }
        text->SetText(std::move(value));
    }
}

void VorbexGDPRPopUp::Init() {
    // Read before the new rate is set, or the close would restore 60 instead of the game's own
    // rate.
    oldFrameRate = Engine::Application::TargetFrameRate();
    Engine::Application::SetTargetFrameRate(kFrameRate);
    const Engine::Ref<VorbexGDPRPopUp> self(this);
    for (const auto& page : Pages) {
        if (page == nullptr) continue;
        // A rejected duplicate is still in Pages, so UpdatePage goes on hiding it although it is
        // never shown.
        const STATE state = page->Init(self);
        // Two pages for one state is a fault of the template: the first one keeps it.
        if (!pageDictionary.emplace(state, page).second) {
            DovixLog::LogError(LogSource::GDPR, "Two GDPR popup pages for state : " + PopUpStateName(state));
        }
    }
    // Runs once per pop-up, since the placeholders are gone afterwards.
    for (const auto& field : Fields) field.Replace();
    OnPopUpClosed.Subscribe([self] {
        if (self != nullptr) Engine::Application::SetTargetFrameRate(self->oldFrameRate);
    });
    UpdatePage();
}

void VorbexGDPRPopUp::UpdatePage() {
    // Hiding all pages, not just the last one shown, also clears pages the template left active.
    for (const auto& page : Pages) {
        if (page != nullptr) page->Hide();
    }
    if (ActualState == STATE::NONE) {
        OnPopUpClosed.Raise();
        SetBackgroundStatus(false);
        return;
    }
    if (ActualState == STATE::ANYTHING) {
        SetBackgroundStatus(false);
        return;
    }
    const auto found = pageDictionary.find(ActualState);
    if (found == pageDictionary.end() || found->second == nullptr) {
        // The pages are already hidden here, and the background stays as it was.
        DovixLog::LogError(LogSource::GDPR, "No Page for GDPR popup state : " + PopUpStateName(ActualState));
        return;
    }
    found->second->Show();
}

void VorbexGDPRPopUp::SwitchPage(std::int32_t stateIndex) { SwitchPage(static_cast<STATE>(stateIndex)); }

void VorbexGDPRPopUp::SwitchPage(STATE state) {
    // Keeps a second switch to NONE from raising the close event again.
    if (state == ActualState) return;
    ActualState = state;
    UpdatePage();
}

void VorbexGDPRPopUp::SetBackgroundStatus(bool isActive) {
    if (Background != nullptr) Background->SetActive(isActive);
}

void VorbexGDPRPopUp::SetUserConsentValue(CONSENT_TARGET key, CONSENT_TYPE type) {
    if (!OnProviderChangedConsent.Empty()) OnProviderChangedConsent.Raise(key, type);
}

} // namespace Vorbex::Services::ExternalServices::GDPR
