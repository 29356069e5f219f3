/*
 * Drives the achievements template scene from outside, through its buttons and text fields, and
 * checks what it shows, sends and logs. A test first caches achievements, then opens the scene,
 * which builds its rows and setters from that cache, so caching after Open would come too late for
 * them. Clicking a row fills the one shared pop-up, whose claim button grants a prize, while a
 * setter row sends a typed value. Effects are read from the widgets, the recorded loads and the
 * log, which pile up over a test unless it clears them. A separate test covers the parsing of
 * typed values alone.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/ui/ProgressBarComponent.h"
#include "rewards/achievements/AchievementsTemplateScene.h"
#include "rewards/achievements/CustomAchievementComponent.h"
#include "rewards/achievements/CustomAchievementPopupComponent.h"
#include "rewards/achievements/CustomAchievementSetterComponent.h"
#include "rewards/achievements/CustomAchievementsContainerComponent.h"
#include "rewards/achievements/CustomAchievementsSetterContainerComponent.h"
#include "shop/controller/ShopController.h"
#include "tests/rewards/achievements/AchievementsFixture.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Vorbex::Template::Achievements::AchievementsTemplateScene;
using Vorbex::Template::Achievements::CustomAchievementComponent;
using Vorbex::Template::Achievements::CustomAchievementPopupComponent;
using Vorbex::Template::Achievements::CustomAchievementSetterComponent;
using Vorbex::Template::Achievements::CustomAchievementsContainerComponent;
using Vorbex::Template::Achievements::CustomAchievementsSetterContainerComponent;

// Opal and jade may be owned many times; opal's icon has a local copy, jade's never does. Ghost is no product.
constexpr const char* kPrizes = R"({
  "gems": {"category_id": "gems", "multiOwnership": true, "products": [
    {"product_id": "opal", "category_id": "gems", "icon_url": "https://media.test/icons/opal.png"},
    {"product_id": "jade", "category_id": "gems", "icon_url": "https://media.test/icons/jade.png"}]}
})";

// Builds one threshold's JSON for Cached::thresholds. With a token it adds an actionToken: "t1"
// gives action_id "act-t1" and action_token "t1", the pair a claim sends back. The arguments go in
// unescaped, so they must not hold quotes or backslashes.
std::string Threshold(int value, const std::string& product, const std::string& token = "") {
    std::string json = R"({"value": )" + std::to_string(value) + R"(, "description": "Reach )" +
                       std::to_string(value) + R"(", "prize": {"category_id": "gems", "product_id": ")" + product +
                       R"(", "quantity": 1})";
    // The key is left out altogether rather than written empty, which is how a threshold with
    // nothing to claim is described.
    if (!token.empty())
        json += R"(, "actionToken": {"action_id": "act-)" + token + R"(", "action_token": ")" + token + R"("})";
    return json + "}";
}

// One achievement to cache; each threshold is ready-made JSON from Threshold(), joined as it
// stands.
struct Cached {
    std::string id;
    std::string name;
    int value;
    std::vector<std::string> thresholds; // none: no "thresholds" key
};

class AchievementsTemplateTest : public RewardsTests::AchievementsFixtureOn<ShopTests::SceneFixture> {
protected:
    // The order matters: the base caches its own prize catalogue, in which ruby is already owned
    // and opal and jade have no icons, and kPrizes must come after it to take its place. The scene
    // is registered here so that Open can load it by name.
    void SetUp() override {
        AchievementsFixtureOn::SetUp();
        Cache(false, kPrizes);
        PackageIcon("media.test/icons/opal");
        AchievementsTemplateScene::Register();
    }

    // The player's achievements as an earlier run left them, in this order.
    static void CacheAchievements(const std::vector<Cached>& achievements) {
        // The ids are gathered as quoted, comma-separated JSON, such as "miner", "seller", because
        // CacheEntry puts the square brackets round them. An achievement's own entry thus holds a
        // list of one object, while the keys entry holds the list of ids that fixes the order of
        // the rows.
        std::string keys;
        for (const auto& a : achievements) {
            keys += (keys.empty() ? "\"" : ", \"") + a.id + "\"";
            std::string json =
                R"({"id": ")" + a.id + R"(", "name": ")" + a.name + R"(", "user_value": )" + std::to_string(a.value);
            if (!a.thresholds.empty()) {
                json += R"(, "thresholds": [)";
                for (std::size_t i = 0; i < a.thresholds.size(); ++i) json += (i ? "," : "") + a.thresholds[i];
                json += "]";
            }
            CacheEntry("ACHIEVEMENTS_" + a.id, json + "}");
        }
        CacheEntry("ACHIEVEMENT_KEYS", keys);
    }

    // The template scene, optionally changed by `alter` after it is built, stepped until its lists are made.
    static void Open(const std::function<void()>& alter = {}) {
        // The scene is built by the same Build in both branches. An altered one goes under another
        // name, so the registered template itself stays as it was for later loads.
        if (alter) {
            // The callback captures its own copy of `alter`, as it runs later, when the scene is
            // loaded. What `alter` itself refers to must still be alive then. It runs after Build,
            // so the components it looks up exist, and before the frames in which the lists are
            // made from the changed fields.
            Engine::SceneManager::RegisterScene("AlteredAchievements", [alter](Engine::Scene& scene) {
                AchievementsTemplateScene::Build(scene);
                alter();
            });
            Engine::SceneManager::LoadScene("AlteredAchievements");
        } else {
            Engine::SceneManager::LoadScene(AchievementsTemplateScene::kName);
        }
        Frames();
    }

    // Gives one entry per child, in child order, so an index here is the achievement's position in
    // CacheAchievements.
    template <class T>
    static std::vector<Ref<T>> RowsOf(const Ref<GameObject>& container) {
        std::vector<Ref<T>> rows;
        for (const auto& child : Children(container)) rows.push_back(child->GetComponent<T>());
        return rows;
    }
    static Ref<CustomAchievementsContainerComponent> List() {
        return Engine::Object::FindObjectOfType<CustomAchievementsContainerComponent>();
    }
    static std::vector<Ref<CustomAchievementComponent>> Rows() {
        return RowsOf<CustomAchievementComponent>(List()->AchievementsContainer);
    }
    static Ref<CustomAchievementsSetterContainerComponent> SetterList() {
        return Engine::Object::FindObjectOfType<CustomAchievementsSetterContainerComponent>();
    }
    static std::vector<Ref<CustomAchievementSetterComponent>> Setters() {
        return RowsOf<CustomAchievementSetterComponent>(SetterList()->AchievementSettersContainer);
    }
    static Ref<CustomAchievementPopupComponent> Popup() { return List()->Popup; }
    using SceneFixture::Shown;
    // Declaring any Shown in this class hides the base's overloads by name, hence the
    // using-declaration above.
    static bool Shown(const Ref<CustomAchievementPopupComponent>& popup) {
        return popup->GetGameObject()->ActiveSelf();
    }
    static bool Shown(const Ref<GameObject>& object) { return object->ActiveSelf(); }
    // Needs a button on the component's own game object. A failed ASSERT leaves only this helper,
    // not the calling test. The frames afterwards let whatever the press started finish before the
    // test looks at the result.
    static void Click(const Ref<Engine::Component>& component) {
        ASSERT_TRUE(component->GetComponent<Engine::Button>()) << "no button";
        ASSERT_TRUE(component->GetComponent<Engine::Button>()->Press());
        Frames();
    }
    static void Press(const Ref<Engine::Button>& button) {
        ASSERT_TRUE(button->Press());
        Frames();
    }
    static Ref<Vorbex::Services::UI::Plexa::ProgressBarComponent> Bar(const Ref<CustomAchievementComponent>& row) {
        return row->ProgressBar->GetComponent<Vorbex::Services::UI::Plexa::ProgressBarComponent>();
    }
    // Counts the loads of the whole test, so a second send brings the total to 2, not back to 1.
    std::size_t Sent(const std::string& route) const {
        std::size_t count = 0;
        for (const auto& load : loads) count += load.call.route == route;
        return count;
    }
    // Searches from the newest load backwards; an empty string means the route was not called.
    std::string LastSent(const std::string& route) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->call.route == route) return it->parameters;
        return "";
    }
    // Runs the lookup to its end, then gives the quantity. A failed lookup or an unknown product
    // gives -1, which keeps it apart from a product owned zero times.
    static std::int32_t Owned(const std::string& product) {
        auto found = Vorbex::Services::MetaGame::Shop::ShopController::GetProduct("gems", product);
        Run(found);
        return found.IsResolved() && found.Value() ? found.Value()->Quantity : -1;
    }
    // A claim click leaves the pop-up open and sends nothing; closing it then cancels, which the row logs.
    void ClaimNothingThenClose(const Ref<CustomAchievementPopupComponent>& popup) const {
        Press(popup->ClaimButton);
        EXPECT_TRUE(Shown(popup));
        // This is the total since the test began, so the helper has to be used before any click
        // that does send a claim.
        EXPECT_EQ(Sent("/achievements/claim"), 0u);
        Press(popup->CloseButton);
        EXPECT_FALSE(Shown(popup));
        EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "User Cancelled"));
    }
    bool ExceptionLogged(const std::string& text) const { return log->HasLine(Engine::LogType::Exception, text); }
};

TEST_F(AchievementsTemplateTest, OneRowPerAchievementInOrderWithItsBarAndPrizeIcon) {
    // Miner has 5 of 10, so its bar is half full. Seller's 15 is past the threshold at 10, which
    // carries no token, so its row aims at the next one: 15 / 20, or 0.75, with jade as the prize.
    CacheAchievements({{"miner", "Miner", 5, {Threshold(10, "opal"), Threshold(20, "jade")}},
                       {"seller", "Seller", 15, {Threshold(10, "opal"), Threshold(20, "jade")}},
                       {"idle", "Idle", 0, {}}});
    Open();

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Name->GetText(), "Miner");
    EXPECT_TRUE(Shown(rows[0]->ProgressBar));
    EXPECT_EQ(Bar(rows[0])->ProgressText->GetText(), "5 / 10");
    EXPECT_FLOAT_EQ(Bar(rows[0])->ProgressContent->FillAmount(), 0.5f);
    EXPECT_TRUE(Shown(rows[0]->RewardIcon));
    EXPECT_TRUE(rows[0]->RewardIcon->GetSprite());

    // Jade's icon has no local copy: it never arrives and the row's icon stays hidden.
    EXPECT_EQ(rows[1]->Name->GetText(), "Seller");
    EXPECT_EQ(Bar(rows[1])->ProgressText->GetText(), "15 / 20");
    EXPECT_FLOAT_EQ(Bar(rows[1])->ProgressContent->FillAmount(), 0.75f);
    EXPECT_FALSE(Shown(rows[1]->RewardIcon));
    EXPECT_TRUE(
        log->HasLine(Engine::LogType::Log, "Not allowed to download distant image: https://media.test/icons/jade.png"));

    // Without thresholds: the name alone.
    EXPECT_EQ(rows[2]->Name->GetText(), "Idle");
    EXPECT_FALSE(Shown(rows[2]->ProgressBar));
    EXPECT_FALSE(Shown(rows[2]->RewardIcon));

    EXPECT_FALSE(Shown(Popup()));
    const auto setters = Setters();
    ASSERT_EQ(setters.size(), 3u);
    EXPECT_EQ(setters[0]->Name->GetText(), "Miner");
    EXPECT_EQ(setters[1]->Name->GetText(), "Seller");
    EXPECT_EQ(setters[2]->Name->GetText(), "Idle");
    // The refused download of jade's icon is logged as an ordinary line, so it does not count
    // here.
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(AchievementsTemplateTest, ClaimingACompleteThresholdGrantsThePrizeClosesThePopupAndLogs) {
    // At 12 the threshold at 10 is complete and still has its token, so the pop-up offers that one
    // and not the threshold at 20.
    CacheAchievements({{"miner", "Miner", 12, {Threshold(10, "opal", "t1"), Threshold(20, "jade")}}});
    Open();
    const auto row = Rows().at(0);
    Click(row);

    const auto popup = Popup();
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup->Title->GetText(), "Miner");
    EXPECT_EQ(popup->Description->GetText(), "Reach 10");
    EXPECT_TRUE(Shown(popup->RewardIcon));
    EXPECT_TRUE(popup->RewardIcon->GetSprite());

    Press(popup->ClaimButton);
    EXPECT_FALSE(Shown(popup));
    // kPrizes gives opal no quantity, so the single unit owned here comes from the threshold's
    // prize.
    EXPECT_EQ(Owned("opal"), 1);
    EXPECT_EQ(LastSent("/achievements/claim"), R"({"action_id":"act-t1","action_token":"t1"})");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Calimed reward"));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(AchievementsTemplateTest, ClosingCancelsAndAClaimThatCannotBeMadeLeavesThePopupOpen) {
    // The two rows fail to claim for different reasons: 5 is below 10, whereas Ghostly's 3 is past
    // 1 and has a token, but its prize is not in the catalogue.
    CacheAchievements({{"miner", "Miner", 5, {Threshold(10, "opal")}},
                       {"ghostly", "Ghostly", 3, {Threshold(1, "ghost", "tg")}}});
    Open();
    const auto rows = Rows();
    const auto popup = Popup();

    // Incomplete: nothing is sent.
    Click(rows[0]);
    ClaimNothingThenClose(popup);
    EXPECT_FALSE(log->HasLine(Engine::LogType::Log, "Calimed reward"));

    // Complete, but the shop has no such prize: the claim is sent and fails, and the pop-up stays.
    Click(rows[1]);
    EXPECT_EQ(popup->Title->GetText(), "Ghostly");
    EXPECT_FALSE(Shown(popup->RewardIcon)) << "the previous prize's icon is not kept";
    Press(popup->ClaimButton);
    EXPECT_EQ(Sent("/achievements/claim"), 1u);
    EXPECT_TRUE(Shown(popup));
    EXPECT_FALSE(log->HasLine(Engine::LogType::Log, "Calimed reward"));
    // A claim that fails leaves no exception in the log; the open pop-up is what shows it.
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(AchievementsTemplateTest, AnAchievementWithoutThresholdsOpensAnEmptyPopupWithNothingToClaim) {
    // Miner comes first because its claimable threshold fills the pop-up, which gives the second
    // click something to clear.
    CacheAchievements({{"miner", "Miner", 12, {Threshold(10, "opal", "t1")}}, {"idle", "Idle", 4, {}}});
    Open();
    const auto rows = Rows();
    const auto popup = Popup();
    Click(rows[0]);
    ASSERT_TRUE(Shown(popup->RewardIcon));

    // Shown again on the threshold-less row while the first is open: texts and icon cleared.
    Click(rows[1]);
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup->Title->GetText(), "");
    EXPECT_EQ(popup->Description->GetText(), "");
    EXPECT_FALSE(Shown(popup->RewardIcon));
    // Miner's token was in this pop-up a moment ago, so zero claims also proves that the button no
    // longer acts on the earlier achievement.
    ClaimNothingThenClose(popup);
}

TEST_F(AchievementsTemplateTest, ASetterSendsTheTypedValueAndLogsTheRewardFlag) {
    CacheAchievements({{"seller", "Seller", 0, {Threshold(5, "jade")}},
                       {"miner", "Miner", 8, {Threshold(10, "opal"), Threshold(20, "jade")}}});
    Open();
    // Miner is cached second on purpose: the key sent below shows that a setter acts for its own
    // row and not for the first.
    const auto miner = Setters().at(1);

    // Going from 8 to 12 crosses the threshold at 10, which gives True. Going on to 15 crosses
    // nothing, as the next threshold is 20, and gives False.
    miner->ValueField->SetText("12");
    Press(miner->SetButton);
    EXPECT_EQ(LastSent("/achievements/send"), R"({"key":"miner","value":12,"increment":false})");
    EXPECT_NE(StoredData("ACHIEVEMENTS_miner").find(R"("user_value":12)"), std::string::npos);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Got reward : True"));
    // This must be checked before the second send, since the log is not cleared and that send adds
    // the False line.
    EXPECT_FALSE(log->HasLine(Engine::LogType::Log, "Got reward : False"));

    // Spaces around the number are accepted and do not reach the request.
    miner->ValueField->SetText(" 15 ");
    Press(miner->SetButton);
    EXPECT_EQ(LastSent("/achievements/send"), R"({"key":"miner","value":15,"increment":false})");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Got reward : False"));

    for (const std::string typed : {"12a", ""}) {
        SCOPED_TRACE(typed);
        miner->ValueField->SetText(typed);
        // The error leaves through Press itself, before anything is sent, so the count stays at
        // the two earlier sends.
        EXPECT_THROW(miner->SetButton->Press(), FormatError);
        Frames();
        EXPECT_EQ(Sent("/achievements/send"), 2u);
    }
}

// Surrounding white space, one sign and leading zeros are allowed, and "007" is decimal 7.
// Malformed text and a well-formed number beyond 32 bits raise different errors: 2147483647 is
// read, 2147483648 overflows.
TEST(AchievementSetterValueTest, ReadsADecimal32BitIntegerOnly) {
    struct Case {
        const char* typed;
        std::int32_t value;
    };
    for (const Case& c : {Case{"12", 12}, Case{"+7", 7}, Case{" -3\t", -3}, Case{"2147483647", 2147483647},
                          Case{"-2147483648", -2147483647 - 1}, Case{"007", 7}}) {
        EXPECT_EQ(CustomAchievementSetterComponent::ReadValue(c.typed), c.value) << c.typed;
    }
    for (const char* typed : {"", " ", "12a", "1 2", "+", "+-1", "0x10", "1.5", "--1"})
        EXPECT_THROW(CustomAchievementSetterComponent::ReadValue(typed), FormatError) << typed;
    for (const char* typed : {"2147483648", "-2147483649"})
        EXPECT_THROW(CustomAchievementSetterComponent::ReadValue(typed), OverflowError) << typed;
}

TEST_F(AchievementsTemplateTest, ConfigurationErrorsAreLoggedWithTheirTexts) {
    CacheAchievements({{"miner", "Miner", 5, {Threshold(10, "opal")}}});
    struct Case {
        const char* name;
        std::function<void()> alter;
        const char* error;
    };
    // An object with no component attached, to stand in for a template that lacks its script. The
    // cases hold it by reference, so it has to outlive the Open calls below.
    const auto bare = [] { return GameObject::Create("bare"); };
    const std::vector<Case> cases = {
        {"row without its component", [&] { List()->AchievementTemplate = bare(); },
         "The Achievement Template does not have a AchievementComponent script attached"},
        {"no setter template", [] { SetterList()->AchievementSetterTemplate = nullptr; },
         "Achievement Setter Template was not defined"},
        {"setter without its component", [&] { SetterList()->AchievementSetterTemplate = bare(); },
         "The Achivement Setter Template does not have a CustomAchievementSetterComponent script attached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each case lets the count of exactly one exception apply to that
        // case alone.
        log->Clear();
        Open(c.alter);
        EXPECT_TRUE(ExceptionLogged(c.error));
        EXPECT_EQ(log->Count(Engine::LogType::Exception), 1u);
    }

    // Without a pop-up, a row's click fails.
    Open([] { List()->Popup = nullptr; });
    // The rows are still made without a pop-up; the fault surfaces only at the click.
    const auto row = Rows().at(0);
    // Press is called directly and its exception caught by hand, because the message is to be
    // compared as well as the type.
    try {
        row->GetComponent<Engine::Button>()->Press();
        ADD_FAILURE() << "the click went through";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The AchievementPopupComponent was not found on the popup game object");
    }
}

} // namespace
