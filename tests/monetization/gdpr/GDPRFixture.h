/*
 * Gives the consent tests a repeatable world and short helpers for acting as the player. Set-up
 * fixes the time, registers the pop-up template and points the configuration at it; the helpers
 * then choose the region, plant stored answers, and press or inspect widgets by path. Engine
 * preferences and settings are the shared state, so a test normally prepares them before it first
 * touches the manager.
 */
#pragma once

#include "engine/core/MainThread.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Clock.h"
#include "engine/ui/Button.h"
#include "foundation/json/JSON.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/gdpr/VorbexGDPRPopUp.h"
#include "monetization/gdpr/VorbexGDPRPopUpTemplate.h"
#include "monetization/gdpr/VorbexGDPRProvider.h"
#include "tests/monetization/MonetizationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace MonetizationTests {

// The monetization fixture with the wall clock pinned, the consent pop-up template registered under the
// settings' name, and the player outside Europe unless a test says otherwise.
class GDPRFixture : public MonetizationFixture {
protected:
    using GDPRManager = Vorbex::Services::ExternalServices::GDPR::GDPRManager;
    using CONSENT_TARGET = Vorbex::Services::ExternalServices::GDPR::CONSENT_TARGET;
    using CONSENT_TYPE = Vorbex::Services::ExternalServices::GDPR::CONSENT_TYPE;
    using STATE = Vorbex::Services::ExternalServices::GDPR::PopUpState;
    using VorbexGDPRPopUp = Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUp;
    using VorbexGDPRProvider = Vorbex::Services::ExternalServices::GDPR::VorbexGDPRProvider;

    static constexpr std::string_view kTemplate = "Tests/ConsentPopUp";

    // The base set-up runs first, and the templates are emptied before the registration, which
    // would otherwise be lost. The pinned time is what appears as "date" in entries saved during a
    // test, so their whole text can be compared.
    void SetUp() override {
        MonetizationFixture::SetUp();
        Engine::MainThread::MarkCurrent();
        Engine::Templates::ResetForTests();
        Engine::Clock::SetForTests(1700000000000);
        Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUpTemplate::Register(std::string(kTemplate));
        Vorbex::Services::Monetization::MonetizationConfig::Instance()->Gdpr()->PopUpPrefab = std::string(kTemplate);
    }

    void TearDown() override {
        MonetizationFixture::TearDown();
        Engine::Templates::ResetForTests();
        Engine::Clock::ResetForTests();
    }

    // The setting is stored as text and can be changed in the middle of a test; the next question
    // to the plug-in sees the new value.
    static void InEurope(bool inEurope) {
        Engine::Settings::Set(Platform::Android::GeolocationPlugin::kInEuropeSetting, inEurope ? "true" : "false");
    }
    // Answers stored by an earlier run.
    static void Store(const std::string& json) {
        // The argument is one complete JSON object, placed as the single element of "data". Its
        // date, 1600000000000, is earlier than the pinned clock, so a later save can be told from
        // this entry by the date alone.
        Engine::Preferences::SetString(std::string(GDPRManager::CONSENT_CACHE_KEY),
                                       R"({"data":[)" + json + R"(],"lifetime":-1,"date":1600000000000})");
    }
    // The stored entry's text, empty when there is none.
    static std::string StoredEntry() { return Engine::Preferences::GetString(std::string(GDPRManager::CONSENT_CACHE_KEY)); }
    // How many times the geolocation plug-in was made (once per question asked).
    static std::size_t PluginAsks() {
        // The count runs on from earlier questions, so tests compare it with a value taken
        // beforehand.
        return Platform::Android::JavaBridge::Count(Platform::Android::JavaBridge::Record::Kind::Object,
                                                    Platform::Android::GeolocationPlugin::kClassName);
    }

    // Gives an empty reference when the provider is absent or of another type. The provider's own
    // reference may also be empty while no pop-up has been made.
    static Engine::Ref<VorbexGDPRPopUp> PopUp() {
        auto provider = std::dynamic_pointer_cast<VorbexGDPRProvider>(GDPRManager::Instance()->Provider());
        return provider ? provider->PopUp() : Engine::Ref<VorbexGDPRPopUp>();
    }
    // A child of the pop-up by path ("FirstPage/AcceptButton").
    static Engine::GameObject& Object(const Engine::Ref<VorbexGDPRPopUp>& popUp, std::string_view path) {
        Engine::Transform* found = popUp->GetGameObject()->GetTransform()->Find(path);
        // Throwing names the wrong path in the test report instead of dereferencing null. The
        // pop-up reference itself must not be empty.
        if (!found) throw std::runtime_error("no object " + std::string(path));
        return *found->GetGameObject();
    }
    // A player's tap: returns whether the button reacted.
    static bool Press(const Engine::Ref<VorbexGDPRPopUp>& popUp, std::string_view path) {
        // An object without a button throws, so a false result means that the button was there but
        // refused the tap.
        auto button = Object(popUp, path).GetComponent<Engine::Button>();
        if (button == nullptr) throw std::runtime_error("no button at " + std::string(path));
        return button->Press();
    }
    static Engine::Ref<ToggleButton> Toggle(const Engine::Ref<VorbexGDPRPopUp>& popUp, std::string_view path) {
        return Object(popUp, path).GetComponent<ToggleButton>();
    }
    // The page objects that are active.
    static std::vector<std::string> ShownPages(const Engine::Ref<VorbexGDPRPopUp>& popUp) {
        // The names follow the order of the pop-up's page list. The test looks at each page
        // object's own active flag, not at that of its parents.
        std::vector<std::string> shown;
        for (const auto& page : popUp->Pages) {
            if (page->GetGameObject()->ActiveSelf()) shown.push_back(page->GetGameObject()->Name());
        }
        return shown;
    }

};

} // namespace MonetizationTests
