/*
 * Drives the rating prompt from request to answer against a scripted dialog plug-in. Show asks for
 * a prompt and returns its promise, Answer plays the user's reply and runs a frame, and the tests
 * then look at the promise, the opened store pages, the saved flag and the receiver object in the
 * scene. The receiver, the plug-in and the save data are static state shared between tests, so the
 * fixture resets them before and after each one.
 */
#include "monetization/rating/RatingPopUp.h"

#include "backend/save/DataSave.h"
#include "engine/scene/GameObject.h"
#include "monetization/rating/AndroidRateUsPopUp.h"
#include "monetization/rating/NativeRateUS.h"
#include "platform/android/RateUsPlugin.h"
#include "tests/monetization/analytics/VocabularyFixture.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using namespace std::string_literals;
using Platform::Android::RateUsPlugin;
using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::MetaGame::Rating::AndroidRateUsPopUp;
using Vorbex::Services::MetaGame::Rating::MESSAGE_STATE;
using Vorbex::Services::MetaGame::Rating::NativeRateUS;
using Vorbex::Services::MetaGame::Rating::RatingPopUp;

constexpr const char* kStorePage = "https://store.test/details?id=";
// The expected link is kStorePage with the application identifier put straight behind it, so the
// two constants must change together.
constexpr const char* kStoreLink = "https://store.test/details?id=com.jewelworkshop.game";

class RatingPopUpTest : public VocabularyFixture {
protected:
    void SetUp() override {
        VocabularyFixture::SetUp();
        ResetRating();
        RateUsPlugin::Register();
        Engine::Settings::Set(RatingPopUp::kStorePageSetting, kStorePage);
    }
    void TearDown() override {
        ResetRating();
        VocabularyFixture::TearDown();
    }
    static void ResetRating() {
        AndroidRateUsPopUp::ResetForTests();
        RateUsPlugin::ResetForTests();
        DataSave::ResetForTests();
    }

    static Engine::Promise<MESSAGE_STATE> Show() {
        return RatingPopUp::ShowRatePopUp("Enjoying it?", "Tell us", "End game");
    }
    // Runs one frame after the reply, so that work left for the next frame is finished before a
    // test looks at the promise or the scene.
    static void Answer(const std::string& text) {
        RateUsPlugin::Answer(text);
        Frame();
    }
    // The second argument is the default, so false covers both a flag saved as false and one that
    // was never saved.
    static bool Rated() { return DataSave::Get<bool>(std::string(RatingPopUp::kAlreadyRatedKey), false); }
    static bool PopUpObjectExists() {
        return Engine::GameObject::Find(std::string(AndroidRateUsPopUp::kObjectName)) != nullptr;
    }
    // The expected location is the third argument that Show passes, so a change there must be
    // repeated here.
    void ExpectRatingEvent() {
        const Sent sent = DeliveredOne();
        EXPECT_EQ(sent.key, "show popup");
        EXPECT_EQ(sent.parameters, (AppEventParameters{{"name", "rating"s}, {"location", "End game"s}}));
    }
};

TEST_F(RatingPopUpTest, AnswerTable) {
    struct Case {
        std::string answer;
        MESSAGE_STATE state;
        bool storeOpened;
        bool flagSaved;
    };
    // The reply is read as a number: " 2 " counts as 2, while 7, -1 and a number too large for 64
    // bits all end as RATED. Only "0" opens the store, though the other RATED rows save the flag
    // too. Text without a number closes the prompt and saves nothing, so the player can be asked
    // again.
    const Case cases[] = {
        {"0", MESSAGE_STATE::RATED, true, true},     {"1", MESSAGE_STATE::REMIND, false, false},
        {"2", MESSAGE_STATE::DECLINED, false, true}, {"7", MESSAGE_STATE::RATED, false, true},
        {"-1", MESSAGE_STATE::RATED, false, true},   {" 2 ", MESSAGE_STATE::DECLINED, false, true},
        {"99999999999999999999", MESSAGE_STATE::RATED, false, true},
        {"yes", MESSAGE_STATE::CLOSED, false, false}, {"", MESSAGE_STATE::CLOSED, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("answer \"" + c.answer + "\"");
        // The cases share one test body. The flag saved by the "0" row would make the next Show
        // refuse, and the plug-in's old records would break the size check and the opened pages
        // below.
        DataSave::Clear(std::string(RatingPopUp::kAlreadyRatedKey));
        RateUsPlugin::ResetForTests();

        auto prompt = Show();
        ExpectRatingEvent();
        ASSERT_EQ(RateUsPlugin::Shown().size(), 1u);
        const auto& shown = RateUsPlugin::Shown()[0];
        EXPECT_EQ((std::vector<std::string>{shown.title, shown.message, shown.rate, shown.remind, shown.decline}),
                  (std::vector<std::string>{"Enjoying it?", "Tell us", "Rate app", "Later", "No, thanks"}));
        EXPECT_TRUE(PopUpObjectExists());
        Frames(3);
        EXPECT_TRUE(prompt.IsPending()) << "nothing answers but the plug-in";

        Answer(c.answer);
        ASSERT_TRUE(prompt.IsResolved());
        EXPECT_EQ(prompt.Value(), c.state);
        EXPECT_EQ(RateUsPlugin::OpenedPages(),
                  c.storeOpened ? std::vector<std::string>{kStoreLink} : std::vector<std::string>{});
        EXPECT_EQ(Rated(), c.flagSaved);
        EXPECT_FALSE(PopUpObjectExists());
    }
}

TEST_F(RatingPopUpTest, AfterRemindItAsksAgainAfterRatingItRefusesButStillReports) {
    auto first = Show();
    ExpectRatingEvent();
    Answer("1");
    EXPECT_EQ(first.Value(), MESSAGE_STATE::REMIND);

    // A reminder saves no flag, so the second request reaches the plug-in again and brings the
    // number of shown dialogs to 2.
    auto second = Show();
    ExpectRatingEvent();
    EXPECT_EQ(RateUsPlugin::Shown().size(), 2u);
    Answer("0");
    EXPECT_EQ(second.Value(), MESSAGE_STATE::RATED);

    // Two rounds show that a refusal does not use up the saved flag. The event is sent for a
    // refused prompt as well, while the count of shown dialogs stays at 2.
    for (int i = 0; i < 2; ++i) {
        auto refused = Show();
        ASSERT_TRUE(refused.IsRejected());
        EXPECT_EQ(TestSupport::ErrorMessage(refused), "Already rated app.");
        ExpectRatingEvent();
    }
    EXPECT_EQ(RateUsPlugin::Shown().size(), 2u);
    EXPECT_FALSE(PopUpObjectExists());
}

TEST_F(RatingPopUpTest, OneAnswerSettlesEveryWaitingPromptOnce) {
    // Both prompts are open before any reply, so two receivers wait while both requests listen to
    // the same static event. The first reply therefore settles both promises.
    auto first = Show();
    auto second = Show();
    int firstCalls = 0, secondCalls = 0;
    first.Then([&](MESSAGE_STATE) { ++firstCalls; });
    second.Then([&](MESSAGE_STATE) { ++secondCalls; });

    Answer("1");
    EXPECT_EQ(first.Value(), MESSAGE_STATE::REMIND);
    EXPECT_EQ(second.Value(), MESSAGE_STATE::REMIND);
    EXPECT_EQ(AndroidRateUsPopUp::onRateUSPopupComplete().Count(), 0u) << "answered requests let go";
    // The answer destroyed one of the two receivers; the other still answers, to no one.
    EXPECT_TRUE(PopUpObjectExists());
    // This reply reaches the remaining receiver after both requests have unsubscribed. The
    // counters stay at 1, the values stay REMIND and the decline is not saved.
    Answer("2");
    EXPECT_FALSE(PopUpObjectExists());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(first.Value(), MESSAGE_STATE::REMIND);
    EXPECT_FALSE(Rated()) << "no prompt took the decline";

    // A new request subscribes again, so the same "2" that went unheard above now settles a
    // promise and saves the flag.
    auto third = Show();
    Answer("2");
    EXPECT_EQ(third.Value(), MESSAGE_STATE::DECLINED);
    EXPECT_TRUE(Rated());
}

TEST_F(RatingPopUpTest, TheStoreLinkIsTheSettingBeforeTheIdentifier) {
    EXPECT_EQ(RatingPopUp::StoreLink(), kStoreLink);
    Engine::Settings::Set(RatingPopUp::kStorePageSetting, "");
    EXPECT_EQ(RatingPopUp::StoreLink(), "market://details?id=com.jewelworkshop.game");
}

TEST_F(RatingPopUpTest, APlugInThatCannotShowTheDialogRejectsThePrompt) {
    // The failure has to be scripted before Show, because the plug-in is called inside it: the
    // promise is already rejected on return, with no frame in between. The Java message arrives as
    // the error text unchanged.
    Platform::Android::JavaBridge::FailNextCall(std::string(RateUsPlugin::kClassName), "ShowRatePopup",
                                                "java.lang.IllegalStateException: no window");
    auto prompt = Show();
    ASSERT_TRUE(prompt.IsRejected());
    EXPECT_EQ(TestSupport::ErrorMessage(prompt), "java.lang.IllegalStateException: no window");
    ExpectRatingEvent();
    EXPECT_FALSE(PopUpObjectExists()) << "no receiver waits for a dialog that was never shown";
    EXPECT_EQ(AndroidRateUsPopUp::onRateUSPopupComplete().Count(), 0u);
}

TEST_F(RatingPopUpTest, ReceiverDefaultsAndInitShowTheDialogAgain) {
    auto popup = AndroidRateUsPopUp::Create();
    auto titled = AndroidRateUsPopUp::Create("Hi", "There");
    // Create shows the dialog by itself, so two creations and one init make three dialogs. The
    // init call repeats the texts its receiver was created with.
    titled->init();
    ASSERT_EQ(RateUsPlugin::Shown().size(), 3u);
    const auto texts = [](const RateUsPlugin::Popup& p) {
        return std::vector<std::string>{p.title, p.message, p.rate, p.remind, p.decline};
    };
    EXPECT_EQ(texts(RateUsPlugin::Shown()[0]),
              (std::vector<std::string>{"Like the Game?", "Rate US", "Rate Now", "Ask me later", "No, thanks"}));
    EXPECT_EQ(texts(RateUsPlugin::Shown()[1]),
              (std::vector<std::string>{"Hi", "There", "Rate Now", "Ask me later", "No, thanks"}));
    EXPECT_EQ(texts(RateUsPlugin::Shown()[2]), texts(RateUsPlugin::Shown()[1]));

    auto request = std::make_shared<NativeRateUS>("T", "M", "Y", "L", "N");
    request->SetAppLink("link");
    auto answer = request->InitRateUS();
    // The second call makes a new promise but keeps the existing subscription. The callback then
    // settles only the newer promise.
    auto again = request->InitRateUS();
    EXPECT_EQ(AndroidRateUsPopUp::onRateUSPopupComplete().Count(), 1u) << "one subscription per request";
    request->CallBack(MESSAGE_STATE::OK);
    EXPECT_TRUE(answer.IsPending()) << "the earlier promise was replaced";
    EXPECT_EQ(again.Value(), MESSAGE_STATE::OK);
}

} // namespace
} // namespace MonetizationTests
