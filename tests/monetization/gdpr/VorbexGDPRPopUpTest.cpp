/*
 * Drives the consent pop-up without its manager, by switching its state and pressing its buttons.
 * A state selects the page to show; accepting or confirming reports four answers in a fixed order
 * before the state moves on. NONE is a real close and raises the close event, whereas ANYTHING
 * just hides the pages. The remaining tests cover template faults, the frame rate around a close,
 * and placeholder texts.
 */
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include "tests/monetization/gdpr/GDPRFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace MonetizationTests {
namespace {

using ::testing::ElementsAre;
using CONSENT_TARGET = Vorbex::Services::ExternalServices::GDPR::CONSENT_TARGET;
using CONSENT_TYPE = Vorbex::Services::ExternalServices::GDPR::CONSENT_TYPE;
using Report = std::pair<CONSENT_TARGET, CONSENT_TYPE>;

// The shipped template made and started by itself, its reports and closes counted.
class VorbexGDPRPopUpTest : public GDPRFixture {
protected:
    // Initialisation comes before any page switch, and the frame at the end lets the toggles and
    // buttons start before a test presses them. Calling this again replaces the pop-up but keeps
    // the collected reports and closes, so loops that check them clear them first.
    void Make() {
        popUp = Engine::Templates::Instantiate(kTemplate)->GetComponent<VorbexGDPRPopUp>();
        popUp->Init();
        popUp->OnProviderChangedConsent.Subscribe(
            [this](CONSENT_TARGET key, CONSENT_TYPE type) { reports.emplace_back(key, type); });
        popUp->OnPopUpClosed.Subscribe([this] { ++closes; });
        Frame(); // the widgets start
    }
    bool BackgroundShown() const { return popUp->Background->ActiveSelf(); }

    Engine::Ref<VorbexGDPRPopUp> popUp;
    std::vector<Report> reports;
    int closes = 0;
};

TEST_F(VorbexGDPRPopUpTest, TheTemplateShowsNothingUntilTheFirstSwitchAndFillsItsTexts) {
    Make();
    // A new pop-up starts in ANYTHING and not in NONE, so being hidden at the start does not count
    // as a close.
    EXPECT_EQ(popUp->ActualState, STATE::ANYTHING);
    EXPECT_TRUE(ShownPages(popUp).empty());
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Object(popUp, "FirstPage/Title").GetComponent<Engine::Text>()->GetText(), "Welcome to Jewel Workshop");
    EXPECT_EQ(Object(popUp, "FirstPage/Body").GetComponent<Engine::Text>()->GetText(),
              "JEWEL WORKSHOP TEAM and its partners use your data to show you ads and to improve the game.");
    EXPECT_EQ(Object(popUp, "ChoicePage/PrivacyLink").GetComponent<Engine::Text>()->GetText(),
              "Privacy policy: https://www.jewelworkshop.example/privacy-policy");
    EXPECT_EQ(Object(popUp, "SurePage/Title").GetComponent<Engine::Text>()->GetText(), "Are you sure?");
    EXPECT_EQ(Toggle(popUp, "FirstPage/AdsToggle")->Label->GetText(), "Personalised ads");
}

TEST_F(VorbexGDPRPopUpTest, TheShippedSettingsNameThisTemplate) {
    // The fixture has put its own template name into the configuration. Pointing at the project's
    // assets and then resetting makes the next access load the shipped value.
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
    EXPECT_EQ(Vorbex::Services::Monetization::MonetizationConfig::Instance()->Gdpr()->PopUpPrefab,
              Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUpTemplate::kName);
}

TEST_F(VorbexGDPRPopUpTest, FirstPageAcceptsOnlyWithBothTogglesOnAndThenAcceptsEverything) {
    Make();
    popUp->SwitchPage(STATE::FIRST_OPEN);
    EXPECT_THAT(ShownPages(popUp), ElementsAre("FirstPage"));
    EXPECT_TRUE(BackgroundShown());
    auto accept = Object(popUp, "FirstPage/AcceptButton").GetComponent<Engine::Button>();
    EXPECT_TRUE(accept->Interactable());

    // Both toggles start on. The taps turn off the age toggle, then the agreement, then turn the
    // age back on, so the button is checked with either one off; the last tap restores both and
    // enables it.
    ASSERT_TRUE(Press(popUp, "FirstPage/YearOldToggle"));
    EXPECT_FALSE(accept->Interactable());
    EXPECT_FALSE(Press(popUp, "FirstPage/AcceptButton"));
    Press(popUp, "FirstPage/AgreeToggle");
    Press(popUp, "FirstPage/YearOldToggle");
    EXPECT_FALSE(accept->Interactable());
    Press(popUp, "FirstPage/AgreeToggle");
    EXPECT_TRUE(accept->Interactable());
    // Ads and analytics are only shown there: no button switches them.
    EXPECT_EQ(Object(popUp, "FirstPage/AdsToggle").GetComponent<Engine::Button>(), nullptr);
    EXPECT_EQ(Object(popUp, "FirstPage/AnalyticsToggle").GetComponent<Engine::Button>(), nullptr);
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(Press(popUp, "FirstPage/AcceptButton"));
    EXPECT_THAT(reports, ElementsAre(Report{CONSENT_TARGET::COPPA, CONSENT_TYPE::ACCEPTED},
                                     Report{CONSENT_TARGET::ALREADY_READ, CONSENT_TYPE::ACCEPTED},
                                     Report{CONSENT_TARGET::ADS, CONSENT_TYPE::ACCEPTED},
                                     Report{CONSENT_TARGET::ANALYTICS, CONSENT_TYPE::ACCEPTED}));
    EXPECT_EQ(popUp->ActualState, STATE::NONE);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ShownPages(popUp).empty());
    EXPECT_FALSE(BackgroundShown());
}

TEST_F(VorbexGDPRPopUpTest, ChoicePageGoesToSureUnlessAdsAndAnalyticsAreBothOn) {
    struct Case {
        bool adsOn, analyticsOn;
        STATE next;
    };
    // Both toggles on is the one combination that closes at once. A single refusal, such as ads on
    // and analytics off, leads to SURE, although the answers have already been reported by then.
    const Case cases[] = {
        {true, false, STATE::SURE},
        {false, true, STATE::SURE},
        {false, false, STATE::SURE},
        {true, true, STATE::NONE},
    };
    InEurope(true); // no stored answer: the back button waits
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.adsOn) + std::to_string(c.analyticsOn));
        reports.clear();
        closes = 0;
        Make();
        popUp->SwitchPage(STATE::CONSENT_CHOICE);
        // Without an earlier answer there is no way back, so the player has to confirm a choice to
        // leave the page.
        EXPECT_FALSE(Object(popUp, "ChoicePage/BackButton").ActiveSelf());
        if (!c.adsOn) Press(popUp, "ChoicePage/AdsToggle");
        if (!c.analyticsOn) Press(popUp, "ChoicePage/AnalyticsToggle");
        ASSERT_TRUE(Press(popUp, "ChoicePage/ConfirmButton"));

        const auto answer = [](bool on) { return on ? CONSENT_TYPE::ACCEPTED : CONSENT_TYPE::DENIED; };
        EXPECT_THAT(reports, ElementsAre(Report{CONSENT_TARGET::COPPA, CONSENT_TYPE::ACCEPTED},
                                         Report{CONSENT_TARGET::ALREADY_READ, CONSENT_TYPE::ACCEPTED},
                                         Report{CONSENT_TARGET::ADS, answer(c.adsOn)},
                                         Report{CONSENT_TARGET::ANALYTICS, answer(c.analyticsOn)}));
        EXPECT_EQ(popUp->ActualState, c.next);
        EXPECT_EQ(closes, c.next == STATE::NONE ? 1 : 0);
        // A close leaves the back button's own flag on, while the move to SURE leaves it off, as
        // the player may still be in the first round.
        EXPECT_EQ(Object(popUp, "ChoicePage/BackButton").ActiveSelf(), c.next == STATE::NONE);
    }
}

TEST_F(VorbexGDPRPopUpTest, TheBackButtonIsThereForAPlayerWhoHasAnsweredBefore) {
    InEurope(true);
    // A denial is an answer too, so it is enough to bring the button back. Using it closes the
    // pop-up without reporting anything.
    Store(R"({"ADS": 2})");
    Make();
    popUp->SwitchPage(STATE::CONSENT_CHOICE);
    ASSERT_TRUE(Object(popUp, "ChoicePage/BackButton").ActiveSelf());
    ASSERT_TRUE(Press(popUp, "ChoicePage/BackButton"));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(popUp->ActualState, STATE::NONE);
    EXPECT_EQ(closes, 1);
}

TEST_F(VorbexGDPRPopUpTest, SurePageAcceptsEverythingOrKeepsTheChoice) {
    for (const char* button : {"SurePage/AcceptAllButton", "SurePage/KeepChoiceButton"}) {
        SCOPED_TRACE(button);
        reports.clear();
        Make();
        popUp->SwitchPage(STATE::SURE);
        EXPECT_THAT(ShownPages(popUp), ElementsAre("SurePage"));
        EXPECT_EQ(Object(popUp, "SurePage/AdsToggle").GetComponent<Engine::Button>(), nullptr);
        Press(popUp, button);
        EXPECT_EQ(popUp->ActualState, STATE::NONE);
        // Accepting all reports the four answers. Keeping the choice reports none, because the
        // choice page has already done so when it was confirmed.
        EXPECT_EQ(reports.size(), std::string(button) == "SurePage/AcceptAllButton" ? 4u : 0u);
    }
}

TEST_F(VorbexGDPRPopUpTest, TheReminderGoesToTheChoiceOrHidesWithoutAClose) {
    Make();
    popUp->SwitchPage(STATE::NOTIFICATION);
    EXPECT_THAT(ShownPages(popUp), ElementsAre("NotificationPage"));
    // The reminder page appears without the background, unlike the first, choice and sure pages.
    EXPECT_FALSE(BackgroundShown());
    // The reminder's close button goes to ANYTHING, so no close event is raised. In the manager
    // this is what keeps a dismissed reminder from bringing up the next one.
    Press(popUp, "NotificationPage/CloseButton");
    EXPECT_EQ(popUp->ActualState, STATE::ANYTHING);
    EXPECT_TRUE(ShownPages(popUp).empty());
    EXPECT_EQ(closes, 0);

    popUp->SwitchPage(STATE::NOTIFICATION);
    Press(popUp, "NotificationPage/ManageButton");
    EXPECT_THAT(ShownPages(popUp), ElementsAre("ChoicePage"));
    EXPECT_TRUE(BackgroundShown());
}

TEST_F(VorbexGDPRPopUpTest, SwitchingToTheCurrentStateDoesNothing) {
    Make();
    popUp->SwitchPage(STATE::FIRST_OPEN);
    Press(popUp, "FirstPage/YearOldToggle"); // off
    // The numeric overload must follow the same rule as the enum one, so the state is passed as a
    // plain integer here.
    popUp->SwitchPage(static_cast<std::int32_t>(STATE::FIRST_OPEN));
    // Not shown again: the toggle stays as the player left it.
    EXPECT_FALSE(Toggle(popUp, "FirstPage/YearOldToggle")->IsEnabled);

    popUp->SwitchPage(STATE::NONE);
    // The second switch finds NONE already current and raises no further close. Moving on to
    // ANYTHING is a real change of state, but still not a close.
    popUp->SwitchPage(STATE::NONE);
    EXPECT_EQ(closes, 1);
    popUp->SwitchPage(STATE::ANYTHING);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(BackgroundShown());
}

TEST_F(VorbexGDPRPopUpTest, AStateWithoutAPageLogsAndLeavesTheBackground) {
    Make();
    popUp->SwitchPage(STATE::CONSENT_CHOICE);
    // The template has no page for this state. The old page is hidden all the same, and the
    // background keeps the visibility that the choice page gave it.
    popUp->SwitchPage(STATE::SURE_SURE);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "No Page for GDPR popup state : SURE_SURE"));
    EXPECT_TRUE(ShownPages(popUp).empty());
    EXPECT_TRUE(BackgroundShown());
}

TEST_F(VorbexGDPRPopUpTest, ASecondPageForAStateIsATemplateFaultAndTheFirstKeepsIt) {
    // The usual helper cannot be used here: the duplicate has to be in the page list before
    // initialisation builds the lookup by state.
    popUp = Engine::Templates::Instantiate(kTemplate)->GetComponent<VorbexGDPRPopUp>();
    const auto first = popUp->Pages[0];
    auto copy = Object(popUp, "SurePage").AddComponent<Vorbex::Services::ExternalServices::GDPR::GDPRPopUpPage>();
    copy->PageState = first->PageState;
    popUp->Pages.push_back(copy);
    popUp->Init();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Two GDPR popup pages for state : FIRST_OPEN"));
    // The first page in list order keeps the state; the later one is logged and does not replace
    // it.
    EXPECT_EQ(popUp->pageDictionary.at(STATE::FIRST_OPEN), first);
}

TEST_F(VorbexGDPRPopUpTest, TheFrameRateIs60UntilACloseRestoresTheOneFoundAtCreation) {
    // The rate has to be set before the pop-up exists, because the value to restore is taken at
    // creation. It runs 30, then 60 while open, then 30 again after the close.
    Engine::Application::SetTargetFrameRate(30);
    Make();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    popUp->SwitchPage(STATE::FIRST_OPEN);
    popUp->SwitchPage(STATE::NONE);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    // Later openings leave it alone; every close puts back the first value.
    Engine::Application::SetTargetFrameRate(45);
    // The 45 set in between is neither raised to 60 nor remembered, so the second close goes back
    // to 30.
    popUp->SwitchPage(STATE::CONSENT_CHOICE);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 45);
    popUp->SwitchPage(STATE::NONE);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
}

TEST_F(VorbexGDPRPopUpTest, FieldAppliersReplaceEveryPlaceholder) {
    using Field = VorbexGDPRPopUp::FieldApplier;
    using KEY = VorbexGDPRPopUp::KEY_TO_REPLACE;
    using FORMAT = VorbexGDPRPopUp::TEXT_FORMAT;
    auto holder = Engine::GameObject::Create("Texts");
    const auto text = [&](std::string value) {
        auto child = Engine::GameObject::Create("Text");
        auto widget = child->AddComponent<Engine::Text>();
        widget->SetText(std::move(value));
        return widget;
    };
    struct Case {
        KEY key;
        FORMAT format;
        const char* before;
        const char* after;
    };
    // The format changes the inserted value and not the text around it: " by " stays in lower case
    // between two upper-case names, and a text without a placeholder is left as it is. The key 9
    // lies outside the named ones and gives the fallback text instead of failing.
    const Case cases[] = {
        {KEY::ORGANISATION, FORMAT::FORCE_UPPER, "@% by @%.", "JEWEL WORKSHOP TEAM by JEWEL WORKSHOP TEAM."},
        {KEY::ORGANISATION, FORMAT::FORCE_UPPER, "No placeholder", "No placeholder"},
        {KEY::APP_NAME, FORMAT::FORCE_LOWER, "[@%]", "[jewel workshop]"},
        {KEY::APP_NAME, FORMAT::NO_MODIF, "@%@%", "Jewel WorkshopJewel Workshop"},
        {KEY::ACCOUNT_PRIVACY_LINK, FORMAT::NO_MODIF, "@%", "https://www.jewelworkshop.example/privacy-policy"},
        {static_cast<KEY>(9), FORMAT::NO_MODIF, "Key: @%", "Key: KEY NOT FOUND"},
    };
    for (const Case& c : cases) {
        auto widget = text(c.before);
        // An empty slot is skipped.
        Field{{Engine::Ref<Engine::Text>(), widget}, c.key, c.format}.Replace();
        EXPECT_EQ(widget->GetText(), c.after) << c.before;
    }
    // A name holding the placeholder is not replaced again.
    Engine::Application::SetCompanyName("@% Team");
    auto widget = text("@%!");
    // The search must go on behind the inserted value. Starting over from the beginning would find
    // the placeholder inside the name again and would not end.
    Field{{widget}, KEY::ORGANISATION, FORMAT::NO_MODIF}.Replace();
    EXPECT_EQ(widget->GetText(), "@% Team!");
}

} // namespace
} // namespace MonetizationTests
