/*
 * Follows the consent manager from its first initialisation through the pop-up to the saved entry,
 * the static events and the analytics. In Europe without answers the initialisation promise waits
 * for the first close; with stored answers, or outside Europe, it settles at once. When some
 * answer is not an acceptance, a reminder page appears one frame after initialisation or after a
 * close. The fixture writes the events down in order, and tests ask for the analytics last because
 * that step starts the analytics centre.
 */
#include "monetization/gdpr/GDPRManager.h"

#include "tests/monetization/gdpr/GDPRFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The manager with its static events written down in order.
class GDPRManagerTest : public GDPRFixture {
protected:
    // The events are static and the handlers capture this fixture, so the subscriptions must not
    // outlive it.
    void SetUp() override {
        GDPRFixture::SetUp();
        GDPRManager::OnConsentChanged().Subscribe([this](CONSENT_TARGET key, CONSENT_TYPE old, CONSENT_TYPE now) {
            // Consent values are written as their numbers: 0 is UNKNOWN, 1 ACCEPTED and 2 DENIED.
            // Turning ads off after accepting them gives "changed ADS 1>2".
            events.push_back("changed " + Vorbex::Services::ExternalServices::GDPR::ConsentTargetName(key) + " " +
                             std::to_string(static_cast<int>(old)) + ">" + std::to_string(static_cast<int>(now)));
        });
        GDPRManager::OnGDPRInitialized().Subscribe([this] { events.push_back("initialized"); });
        GDPRManager::OnPopUpShown().Subscribe([this](const std::string& location, bool forced, const std::string& p) {
            events.push_back("shown " + location + (forced ? " forced " : " ") + p);
        });
        GDPRManager::OnPopUpClosed().Subscribe([this] { events.push_back("closed"); });
    }
    // The analytics events delivered to the social provider, once the centre runs and the frames have passed.
    static std::vector<std::string> Sent() {
        // The key is set before the centre starts. Events raised earlier in the test are still
        // delivered, once the social SDK has finished its own start and the frames have run.
        Engine::Settings::Set(std::string(Vorbex::Services::ExternalServices::Analytics::TenjinProvider::kApiKeySetting),
                              kTestApiKey);
        Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::Init();
        Platform::Facebook::FacebookSdk::FinishInit(true);
        Settle();
        std::vector<std::string> sent;
        for (const auto& event : Platform::Facebook::FacebookSdk::AppEvents()) {
            std::string text = event.logEvent;
            for (const auto& [key, value] : event.parameters) {
                text += " " + key + "=";
                // Flags and words are written out with their values; a parameter of another type
                // would leave just its name and the equals sign. A typical result is "show popup
                // GDPR custom=true location=Init".
                if (const auto* flag = std::get_if<bool>(&value)) text += *flag ? "true" : "false";
                if (const auto* word = std::get_if<std::string>(&value)) text += *word;
            }
            sent.push_back(text);
        }
        return sent;
    }
    static std::shared_ptr<GDPRManager> Manager() { return GDPRManager::Instance(); }
    // Tells three situations apart: "no pop-up" when none has been made, "nothing" when one exists
    // with all its pages hidden, and otherwise the name of the first active page.
    std::string Shown() const {
        const auto popUp = PopUp();
        if (popUp == nullptr) return "no pop-up";
        const auto pages = ShownPages(popUp);
        return pages.empty() ? "nothing" : pages.front();
    }

    std::vector<std::string> events;
};

// The stored denial has no effect outside Europe: consent for ads reads as ACCEPTED, and neither
// the explicit request nor the reminder makes a pop-up.
TEST_F(GDPRManagerTest, OutsideEuropeInitSettlesAtOnceAndNothingIsEverShown) {
    Store(R"({"ADS": 2})");
    const auto promise = Manager()->Init();
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_THAT(events, ElementsAre("initialized"));
    Manager()->ShowPopUp("settings");
    // A reminder would come one frame after initialisation, so two frames are enough to show that
    // it does not come.
    Frame();
    Frame();
    EXPECT_EQ(Shown(), "no pop-up");
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(Manager()->GetUserConsent(CONSENT_TARGET::ADS), CONSENT_TYPE::ACCEPTED);
    EXPECT_FALSE(Manager()->IsGDPRNeeded());
}

TEST_F(GDPRManagerTest, InEuropeWithoutAnswersInitWaitsForTheFirstClose) {
    InEurope(true);
    const auto promise = Manager()->Init();
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(Shown(), "FirstPage");
    EXPECT_THAT(events, ElementsAre("shown Init VORBEX"));
    Frame();
    // Passing time does not settle the promise. It resolves during the tap on the accept button,
    // after "closed" and before control returns to the test.
    EXPECT_TRUE(promise.IsPending());

    events.clear();
    ASSERT_TRUE(Press(PopUp(), "FirstPage/AcceptButton"));
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_THAT(events, ElementsAre("changed COPPA 0>1", "changed ALREADY_READ 0>1", "changed ADS 0>1",
                                    "changed ANALYTICS 0>1", "closed", "initialized"));
    // The saved answers stand in the order in which they were reported, and the date is the pinned
    // clock's value.
    EXPECT_EQ(StoredEntry(),
              R"({"data":[{"COPPA":1,"ALREADY_READ":1,"ADS":1,"ANALYTICS":1}],"lifetime":-1,"date":1700000000000})");
    // Kept on log-out: not among the keys that a log-out removes.
    EXPECT_EQ(Engine::Preferences::GetString("key_for_keys").find("consent_key_cache"), std::string::npos);
    EXPECT_FALSE(Manager()->IsGDPRNeeded());

    // A later reopening and close: closed again, the reminder check, but no second initialisation.
    events.clear();
    Manager()->ShowPopUp("settings");
    EXPECT_EQ(Shown(), "ChoicePage");
    // The ads toggle is on when the page opens, so one tap turns it off. Confirming then leads to
    // the "are you sure" page, and keeping the choice closes the pop-up. The other three answers
    // are reported again with equal values, so ads alone raises a change event.
    Press(PopUp(), "ChoicePage/AdsToggle");
    Press(PopUp(), "ChoicePage/ConfirmButton");
    Press(PopUp(), "SurePage/KeepChoiceButton");
    EXPECT_THAT(events, ElementsAre("shown settings forced VORBEX", "changed ADS 1>2", "closed"));
    Frame();
    EXPECT_EQ(Shown(), "NotificationPage");
    // A repeated call hands back the first promise and does not start again.
    EXPECT_EQ(Manager()->Init(), promise);
    // The reminder page that was just shown adds no analytics event; the two entries for showing
    // come from the first opening and the one from settings.
    EXPECT_THAT(Sent(), ElementsAre("show popup GDPR custom=true location=Init", "set consent GDPR COPPA consent=ACCEPTED",
                                    "set consent GDPR ALREADY_READ consent=ACCEPTED",
                                    "set consent GDPR ADS consent=ACCEPTED",
                                    "set consent GDPR ANALYTICS consent=ACCEPTED",
                                    "show popup GDPR custom=true location=settings",
                                    "set consent GDPR ADS consent=DENIED"));
}

TEST_F(GDPRManagerTest, StoredAnswersDecideTheReminder) {
    struct Case {
        const char* stored;
        const char* shownAfterAFrame;
    };
    const Case cases[] = {
        {R"({"ADS": 1, "ANALYTICS": 1, "COPPA": 1, "ALREADY_READ": 1})", "no pop-up"},
        {R"({"ADS": 2, "ANALYTICS": 1})", "NotificationPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs a new manager and empty preferences, since answers already in memory
        // would hide the newly stored ones. The set-up then subscribes the handlers again.
        ResetAll();
        SetUp();
        InEurope(true);
        Store(c.stored);
        // Two answers out of four are enough for initialisation to settle; the denial matters just
        // for the reminder.
        EXPECT_TRUE(Manager()->Init().IsResolved());
        // The reminder comes a frame later, not during Init.
        EXPECT_EQ(Shown(), "no pop-up");
        Frame();
        EXPECT_EQ(Shown(), c.shownAfterAFrame);
    }
}

TEST_F(GDPRManagerTest, TheReminderComesBackAfterEveryCloseWhileNotAllIsAccepted) {
    InEurope(true);
    Store(R"({"ADS": 2})");
    Manager()->Init();
    Frame();
    ASSERT_EQ(Shown(), "NotificationPage");
    Press(PopUp(), "NotificationPage/CloseButton");
    Frame();
    EXPECT_EQ(Shown(), "nothing"); // hidden, not closed: no reminder check

    Manager()->ShowPopUp("settings");
    // Going back counts as a close even though no answer changed, so the reminder check runs and
    // the page returns in the next frame.
    Press(PopUp(), "ChoicePage/BackButton");
    EXPECT_EQ(Shown(), "nothing");
    Frame();
    EXPECT_EQ(Shown(), "NotificationPage");

    // Accepting everything ends the reminders.
    Press(PopUp(), "NotificationPage/ManageButton");
    // The choice page opens with both toggles on although ads are stored as denied. Confirming
    // without touching them therefore accepts everything and closes directly.
    Press(PopUp(), "ChoicePage/ConfirmButton");
    Frame();
    EXPECT_EQ(Shown(), "nothing");
    EXPECT_FALSE(Manager()->IsGDPRNotFullyAccepted());
}

TEST_F(GDPRManagerTest, OnlyARealChangeIsReportedAndSaved) {
    InEurope(true);
    Store(R"({"ADS": 2, "FUTURE_QUESTION": 7})");
    Manager()->Init();
    Frame(); // the reminder makes the pop-up
    const auto popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    const std::string before = StoredEntry();

    // An UNKNOWN value does not replace an existing answer, and DENIED equals the stored one, so
    // both calls leave events and entry alone. A save would have moved the date from 1600000000000
    // to the pinned time.
    popUp->SetUserConsentValue(CONSENT_TARGET::ADS, CONSENT_TYPE::UNKNOWN);
    popUp->SetUserConsentValue(CONSENT_TARGET::ADS, CONSENT_TYPE::DENIED);
    EXPECT_THAT(events, ElementsAre("initialized"));
    EXPECT_EQ(StoredEntry(), before);

    popUp->SetUserConsentValue(CONSENT_TARGET::ADS, CONSENT_TYPE::ACCEPTED);
    EXPECT_THAT(events, ElementsAre("initialized", "changed ADS 2>1"));
    // A key of no known target is written back as it was read.
    EXPECT_EQ(StoredEntry(), R"({"data":[{"ADS":1,"FUTURE_QUESTION":7}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Manager()->GetUserConsent("ADS"), CONSENT_TYPE::ACCEPTED);
    // The one change only; the target's name is not lower-cased.
    EXPECT_THAT(Sent(), ElementsAre("set consent GDPR ADS consent=ACCEPTED"));
}

TEST_F(GDPRManagerTest, ClearCacheRemovesTheEntryButKeepsTheAnswersInMemory) {
    InEurope(true);
    Store(R"({"ADS": 2})");
    // This read brings the stored answer into the manager before the entry is removed. The denial
    // survives in memory, so the question does not count as open again during this run.
    ASSERT_EQ(Manager()->GetUserConsent(CONSENT_TARGET::ADS), CONSENT_TYPE::DENIED);
    Manager()->ClearCache();
    EXPECT_EQ(StoredEntry(), "");
    EXPECT_EQ(Manager()->GetUserConsent(CONSENT_TARGET::ADS), CONSENT_TYPE::DENIED);
    EXPECT_FALSE(Manager()->IsGDPRNeeded());
}

TEST_F(GDPRManagerTest, ShowPopUpInEuropeReportsAndOpensTheChoicePage) {
    InEurope(true);
    Store(R"({"ADS": 1})");
    // A request before initialisation is logged as an error and dropped, not queued: the event
    // list below starts with "initialized" and holds just the later request.
    Manager()->ShowPopUp("before init"); // nothing to show yet
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "GDPR popup asked for before Init : before init"));
    Manager()->Init();
    Manager()->ShowPopUp("shop");
    EXPECT_EQ(Shown(), "ChoicePage");
    EXPECT_THAT(events, ElementsAre("initialized", "shown shop forced VORBEX"));
    EXPECT_THAT(Sent(), ElementsAre("show popup GDPR custom=true location=shop"));
}

TEST_F(GDPRManagerTest, ASecondManagerIsRefused) {
    // The single instance has to exist first, because it is the second construction that is
    // refused.
    Manager();
    try {
        GDPRManager second;
        FAIL() << "constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You shouldn't create a new instance of this class");
    }
}

TEST_F(GDPRManagerTest, WithoutATemplateTheStartUpGoesOn) {
    // The name is changed after the fixture has registered its own template and before
    // initialisation looks one up.
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Gdpr()->PopUpPrefab = "Missing/PopUp";
    InEurope(true);
    const auto promise = Manager()->Init();
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "No GDPR popup template : Missing/PopUp"));
    // The failed opening is treated as a close, which releases the waiting promise. No answer is
    // recorded on that path.
    EXPECT_THAT(events, ElementsAre("closed", "initialized"));
    // Still unanswered: asked again at the next launch.
    EXPECT_TRUE(Manager()->IsGDPRNeeded());
}

TEST_F(GDPRManagerTest, AFailingPlugInIsNotCaughtByInit) {
    InEurope(true);
    Platform::Android::JavaBridge::FailNextCall(std::string(Platform::Android::GeolocationPlugin::kClassName),
                                                "isInEurope", "java.lang.SecurityException: denied");
    // The exception leaves the call itself; it is not turned into a rejected promise, so callers
    // have to expect a throw here.
    EXPECT_THROW(Manager()->Init(), Platform::Android::JavaException);
}

} // namespace
} // namespace MonetizationTests
