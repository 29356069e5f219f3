/*
 * Runs the daily-rewards template scene against a small gem catalogue, a ten-day series and a
 * clock set by the test, and checks what the rows and pop-ups show. A test first builds a history
 * of check-ins, then opens the scene, because the days are read as the scene starts. From then on
 * it works like a player: it presses buttons found by name, lets frames run, and reads back
 * states, colours, owned quantities and log lines. Packaged pictures of two sizes stand for the
 * reward icons and the placeholder, so a texture's width tells which one a row shows.
 */
#include "backend/media/CachedImage.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "rewards/dailyrewards/CustomDailyRewardClaimAllPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardResetOrRestoreComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardResetPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardsContainerComponent.h"
#include "rewards/dailyrewards/DailyRewardsTemplateScene.h"
#include "tests/rewards/dailyrewards/DailyRewardFixture.h"
#include "tests/shop/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Vorbex::Template::DailyRewards::CustomDailyRewardComponent;
using Vorbex::Template::DailyRewards::CustomDailyRewardResetPopupComponent;
using Vorbex::Template::DailyRewards::CustomDailyRewardsContainerComponent;
using Vorbex::Template::DailyRewards::DailyRewardsTemplateScene;
using STATE = Vorbex::Services::MetaGame::DailyRewards::Model::DailyRewardProduct::STATE;

// Day one of the series. Being a calendar date it takes whole days: day n falls on kD + days{n -
// 1}, so the tenth is 19 January.
constexpr local_days kD{2024y / 1 / 10};
// SetUp packages a picture for this address under the same path without the scheme and the
// extension.
constexpr const char* kPlaceholder = "https://media.test/icons/question.png";

// Gems g1 to g10, "Gem 1" to "Gem 10", each with an icon.
std::string Gems() {
    std::string products;
    // The comma goes before each product but the first, which keeps the list valid JSON.
    for (int n = 1; n <= 10; ++n)
        products += std::string(n > 1 ? ", " : "") + R"({"product_id": "g)" + std::to_string(n) +
                    R"(", "category_id": "gems", "name": "Gem )" + std::to_string(n) +
                    R"(", "level": 0, "icon_url": "https://media.test/icons/g)" + std::to_string(n) + R"(.png"})";
    return R"({"gems": {"category_id": "gems", "name": "Gems", "multiOwnership": true, "products": [)" + products +
           "]}}";
}

// Ten days, day n giving one g<n>; `lastDay` names the product of the tenth.
std::string Series(const std::string& lastDay = "g10") {
    // Only the tenth day takes its product from the argument, so a test can spoil the end of the
    // series while days 1 to 9 stay claimable.
    std::string json = "[";
    for (int n = 1; n <= 10; ++n)
        json += std::string(n > 1 ? ", " : "") + R"({"category_id": "gems", "product_id": ")" +
                (n == 10 ? lastDay : "g" + std::to_string(n)) + R"(", "quantity": 1})";
    return json + "]";
}

// By default the four prices are present and two of them are inactive. With false, the premium and
// soft entries are absent rather than inactive, a case the scene treats differently: it then
// offers no currency at all.
std::string RestorePrices(bool premiumAndSoft = true) {
    return std::string(R"({"daily_reward": {"restore_price": {
        "coins": {"active": true, "price": 50, "currency": "coins"},)") +
           (premiumAndSoft ? R"(
        "premium_currency": {"active": false, "price": 5, "currency": "premium_currency"},
        "soft_currency": {"active": false, "price": 70, "currency": "soft_currency"},)"
                           : "") +
           R"(
        "iap": {"active": true, "price": 199, "currency": "iap", "sku": "ruby"}}}})";
}

// A string that doesn't parse fails the test here but doesn't stop it; the comparison then goes on
// with whatever colour was left.
Engine::Color Html(const char* text) {
    Engine::Color color;
    EXPECT_TRUE(Engine::ColorUtility::TryParseHtmlString(text, color));
    return color;
}

class DailyRewardsTemplateTest : public RewardsTests::DailyRewardFixtureOn<ShopTests::SceneFixture> {
protected:
    // Some tests call TearDown and SetUp again for each case, so whatever a case depends on has to
    // be put back here. The data is in place before a test opens the scene, and the clock ends at
    // noon of day one with no check-in made yet.
    void SetUp() override {
        DailyRewardFixtureOn::SetUp();
        Cache(false, Gems());
        Package(Series());
        // Reward icons are 2 pixels wide and the placeholder 4, the difference IconSize relies on.
        for (int n = 1; n <= 10; ++n) PackagePicture("media.test/icons/g" + std::to_string(n), 2);
        PackagePicture("media.test/icons/question", 4);
        Engine::Settings::Set(CustomDailyRewardComponent::kPlaceholderSetting, kPlaceholder);
        Modules(RestorePrices());
        DailyRewardsTemplateScene::Register();
        At(kD, 12h);
    }

    // The local copy of a square picture of that size.
    void PackagePicture(const std::string& identifier, int size) const {
        // The picture becomes a JSON list with one base64 entry. For "media.test/icons/g1" the
        // file is medias/media.test/icons/g1.json in the packaged folder.
        auto texture = std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(size),
                                                                         static_cast<float>(size)),
                                                   Engine::Vector2{0.5f, 0.5f});
        const auto file = PackagedFolder() / ("medias/" + identifier + ".json");
        // The identifier holds slashes, so its folders must exist before the file is written.
        std::filesystem::create_directories(file.parent_path());
        Engine::Files::WriteAllTextAtomic(file, R"([{"suffix":"","image64":")" +
                                                    Vorbex::Services::DevTools::CachedImage("", sprite).GetBase64() +
                                                    R"("}])");
    }

    // A check-in on each day from `first` on, at noon.
    static void CheckInOn(local_days first, int count) {
        // Reading the days is what checks the player in, so the result of Days() is dropped.
        // CheckInOn(kD, 2) visits 10 and 11 January and leaves the clock at noon of the 11th.
        for (int i = 0; i < count; ++i) {
            At(first + days{i}, 12h);
            Days();
        }
    }

    // The frames let the scene start and the work it waits on finish before a test looks at it.
    static void Open() {
        Engine::SceneManager::LoadScene(DailyRewardsTemplateScene::kName);
        Frames(6);
    }
    static Ref<GameObject> Find(const std::string& name) { return GameObject::Find(name); }
    // Looks at direct children only and gives an empty reference when none matches. Going through
    // the parent matters because names repeat: both the reset and the restore pop-up have a
    // "Cancel".
    static Ref<GameObject> Part(const Ref<GameObject>& object, const std::string& name) {
        for (const auto& child : Children(object))
            if (child->Name() == name) return child;
        return {};
    }
    // Keeps the order of the children under "Rewards", which the tests take as the order of the
    // days.
    static std::vector<Ref<CustomDailyRewardComponent>> Rows() {
        std::vector<Ref<CustomDailyRewardComponent>> rows;
        for (const auto& child : Children(Find("Rewards")))
            rows.push_back(child->GetComponent<CustomDailyRewardComponent>());
        return rows;
    }
    // The states come from the product each row holds, not from the controller, so they show what
    // the screen was given.
    static std::vector<STATE> States() {
        std::vector<STATE> states;
        for (const auto& row : Rows()) states.push_back(row->DailyRewardProduct()->State);
        return states;
    }
    // False both for a pop-up that isn't found and for one that is found but inactive.
    static bool Open(const std::string& popup) { return Find(popup) && Find(popup)->ActiveSelf(); }
    // The assertions end this helper only, not the test that called it. A button that is missing
    // or doesn't accept the press is a failure, so a test can't pass by pressing nothing.
    static void Press(const Ref<GameObject>& object) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->GetComponent<Engine::Button>()->Press());
        Frames(6);
    }
    static void Press(const std::string& popup, const std::string& button) { Press(Part(Find(popup), button)); }
    static Engine::Color ClaimColour(const Ref<CustomDailyRewardComponent>& row) {
        return row->ClaimButton->GetComponent<Engine::Image>()->GetColor();
    }
    static bool Shown(const Ref<GameObject>& object) { return object->ActiveSelf(); }
    // Gives 0 when the row has no sprite, which matches neither picture size.
    static int IconSize(const Ref<CustomDailyRewardComponent>& row) {
        const auto& sprite = row->RewardIcon->GetSprite();
        return sprite ? sprite->Texture()->Width() : 0;
    }
    static int Owned(int n) { return Product("gems", "g" + std::to_string(n))->Quantity; }
    // The names of the active objects under a pop-up, in scene order.
    static std::vector<std::string> ActiveParts(const std::string& popup) {
        std::vector<std::string> names;
        for (const auto& child : Children(Find(popup)))
            if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    }
    // Needs both the button and its "Price" child to exist, as the lookups are used without a
    // check.
    static std::string Label(const std::string& popup, const std::string& button) {
        return Part(Part(Find(popup), button), "Price")->GetComponent<Engine::Text>()->GetText();
    }
    // Days 1 and 2 checked in and left waiting, day 3 missed.
    static void BreakTheSeries() {
        // Check-ins fall on 10 and 11 January and the clock then jumps to the 13th, so the 12th is
        // the gap. Only the clock moves at the end; the days are next read when the scene opens.
        CheckInOn(kD, 2);
        At(kD + days{3}, 12h);
    }
    // The engine's own error lines (the services' lines carry their tag).
    std::size_t UntaggedErrors() const {
        // Telling the two kinds of line apart lets a test count a wrong press without counting
        // what the services log.
        std::size_t count = 0;
        for (const auto& line : log->Lines(Engine::LogType::Error)) count += line.tag.empty() ? 1 : 0;
        return count;
    }
    bool Logged(Engine::LogType type, const std::string& message) const { return log->HasLine(type, message); }
};

TEST_F(DailyRewardsTemplateTest, TenRowsInListOrderShownByTheirDaysState) {
    // Day 1 claimed, day 2 waiting, day 3 missed, the rest out of reach.
    Days();
    // The claim has to finish while day one is still today; the lines below move the clock on.
    Settled(DailyRewardController::Claim(Days()[0]));
    CheckInOn(kD + days{1}, 1);
    At(kD + days{3}, 12h);
    Open();

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Day->GetText(), "Day " + std::to_string(i + 1));
        EXPECT_EQ(rows[i]->Index(), static_cast<int>(i + 1));
    }
    // Day 4 is today by the calendar, yet it is unavailable: the missed day 3 stops the series
    // there.
    EXPECT_THAT(States(), ElementsAre(STATE::CLAIMED, STATE::CLAIMABLE, STATE::MISSED, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE));
    const Engine::Color white = Engine::Color::White();
    struct Shown_ {
        std::string name; // "" for a hidden name
        int icon;         // 2 the reward's icon, 4 the placeholder
        bool claimButton;
        Engine::Color claimColour;
        Engine::Color rowColour;
    };
    // One entry for each of the first three days and a last one shared by days 4 to 10. Where the
    // claim button is hidden, its image is expected to be plain white.
    const Shown_ expected[] = {
        {"Gem 1", 2, true, Engine::Color::Grey(), white},
        {"Gem 2", 2, true, Html("#20bf6b"), white},
        {"Gem 3", 2, false, white, Html("#b33939")},
        {"", 4, false, white, white},
    };
    for (std::size_t i = 0; i < 10; ++i) {
        // Index 0 to 2 picks its own entry and anything higher is held at 3, so row 10 (i = 9) is
        // compared with the fourth entry.
        const Shown_& shown = expected[std::min<std::size_t>(i, 3)];
        const auto& row = rows[i];
        SCOPED_TRACE(row->Day->GetText());
        EXPECT_EQ(Shown(Ref<GameObject>(row->Name->GetGameObject())), !shown.name.empty());
        // The text of a hidden name is left unchecked, since the player can't see it.
        if (!shown.name.empty()) {
            EXPECT_EQ(row->Name->GetText(), shown.name);
        }
        EXPECT_EQ(IconSize(row), shown.icon);
        EXPECT_EQ(Shown(Ref<GameObject>(row->ClaimButton->GetGameObject())), shown.claimButton);
        EXPECT_EQ(ClaimColour(row), shown.claimColour);
        EXPECT_EQ(row->DailyRewardRow->GetComponent<Engine::Image>()->GetColor(), shown.rowColour);
    }
    // Errors thrown in components end up in the log as exception lines, so a zero count shows that
    // the scene ran through without one.
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}


TEST_F(DailyRewardsTemplateTest, AClaimGreysTheButtonInPlaceAndASecondPressIsAnError) {
    // No check-in is made beforehand: opening the scene on day one is enough to make the first row
    // claimable.
    Open();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    ASSERT_EQ(ClaimColour(rows[0]), Html("#20bf6b"));
    const int before = Owned(1);

    Press(rows[0]->ClaimButton->GetGameObject());
    EXPECT_EQ(Owned(1), before + 1);
    EXPECT_EQ(ClaimColour(rows[0]), Engine::Color::Grey());
    EXPECT_EQ(rows[0]->DailyRewardProduct()->State, STATE::CLAIMED);
    // The same rows: nothing was rebuilt.
    EXPECT_THAT(Rows(), ElementsAreArray(rows));
    EXPECT_EQ(UntaggedErrors(), 0u);

    // Grey is only a colour here. The helper requires the button to accept the press, so it is the
    // claim behind it that refuses: the quantity stays and one error is logged.
    Press(rows[0]->ClaimButton->GetGameObject());
    EXPECT_EQ(Owned(1), before + 1);
    EXPECT_EQ(UntaggedErrors(), 1u);
}

TEST_F(DailyRewardsTemplateTest, AFinishedSeriesOffersToClaimAllThenShowsTheRowsClaimed) {
    // Nine check-ins cover 10 to 18 January. The tenth comes from the scene itself when it opens
    // on the 19th.
    CheckInOn(kD, 9);
    At(kD + days{9}, 12h);
    Open();
    ASSERT_TRUE(Open("Claim All Popup"));
    EXPECT_EQ(Rows().size(), 10u);
    // A complete series has nothing to repair, so only one of the two pop-ups may show.
    EXPECT_FALSE(Open("Reset Or Restore"));

    Press("Claim All Popup", "Claim All");
    EXPECT_FALSE(Open("Claim All Popup"));
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Owned(n), 1) << n;
    // The rows are fetched after the press, so the check holds whether they were recoloured or
    // built anew.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& row : rows) {
        EXPECT_EQ(row->DailyRewardProduct()->State, STATE::CLAIMED);
        EXPECT_EQ(ClaimColour(row), Engine::Color::Grey());
    }
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(DailyRewardsTemplateTest, AClaimAllTheShopRefusesLeavesThePopupOpen) {
    // The tenth day names a product the catalogue lacks.
    Package(Series("nope"));
    // The series was replaced above, before the first check-in, so these nine days already belong
    // to the one with the unknown product.
    CheckInOn(kD, 9);
    At(kD + days{9}, 12h);
    Open();
    ASSERT_TRUE(Open("Claim All Popup"));
    Press("Claim All Popup", "Claim All");
    EXPECT_TRUE(Open("Claim All Popup"));
    // Gem 1 is a valid product and still isn't granted: one bad day makes the whole claim fail,
    // with nothing handed out in part.
    EXPECT_EQ(Owned(1), 0);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(DailyRewardsTemplateTest, TodaysFlagsShowAtOnceFromTheCacheAndOnTheNextStartFromThePackagedFile) {
    for (const bool packaged : {false, true}) {
        SCOPED_TRACE(packaged ? "packaged file" : "cache");
        // The framework calls SetUp once before the body and TearDown once after it. Closing first
        // and setting up again gives each case a fresh state and keeps the calls paired.
        TearDown();
        SetUp();
        CheckInOn(kD, 9);
        At(kD + days{9}, 12h);
        // The entry goes before the restart, so the next run has only the packaged file to start
        // from.
        if (packaged) Engine::Preferences::DeleteKey(DataCache::GetCacheKey("DAILY_REWARD"));
        Restart();
        Open();
        // Today's check-in gave the last day its token either way.
        EXPECT_TRUE(DailyRewardController::ShouldClaim());
        // From the cache the pop-up opens on the first start. From the packaged file it stays
        // closed, although ShouldClaim already answers true by the time the frames have run.
        EXPECT_EQ(Open("Claim All Popup"), !packaged);

        // A second load without another restart finds the flag already set, so the pop-up opens in
        // both cases.
        Engine::SceneManager::LoadScene(DailyRewardsTemplateScene::kName);
        Frames(6);
        EXPECT_TRUE(Open("Claim All Popup"));
    }
}

TEST_F(DailyRewardsTemplateTest, ABrokenSeriesOffersAResetThatCanBeCancelled) {
    BreakTheSeries();
    Open();
    ASSERT_TRUE(Open("Reset Or Restore"));
    EXPECT_FALSE(Open("Claim All Popup"));

    // The confirmation opens on top and the first pop-up stays open beneath it, so a cancel brings
    // the player back to the choice.
    Press("Reset Or Restore", "Reset");
    ASSERT_TRUE(Open("Reset Popup"));
    Press("Reset Popup", "Cancel");
    EXPECT_FALSE(Open("Reset Popup"));
    EXPECT_TRUE(Open("Reset Or Restore"));
    EXPECT_TRUE(DailyRewardController::ShouldRestore());
    // What a cancel tells whoever waits on the pop-up.
    const auto shown = Engine::Object::FindObjectOfType<CustomDailyRewardResetPopupComponent>(true)->Show();
    Frames(1);
    Press("Reset Popup", "Cancel");
    // A cancel rejects the promise, so whoever waits has to handle it as an error and not as an
    // answer.
    EXPECT_EQ(Error(shown), "User Cancelled");

    Press("Reset Or Restore", "Reset");
    Press("Reset Popup", "Reset");
    EXPECT_FALSE(Open("Reset Popup"));
    EXPECT_FALSE(Open("Reset Or Restore"));
    // The waiting days were granted and a new series starts today.
    EXPECT_EQ(Owned(1), 1);
    EXPECT_EQ(Owned(2), 1);
    EXPECT_FALSE(DailyRewardController::ShouldRestore());
    // 13 January is now day one. The three days before it no longer count, and the player has to
    // come back for the second reward.
    EXPECT_THAT(States(), ElementsAre(STATE::CLAIMABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(DailyRewardsTemplateTest, ARestoreOffersTheActivePricesInOrderAndARefusedPaymentIsAWarning) {
    BreakTheSeries();
    Open();
    Press("Reset Or Restore", "Restore");
    ASSERT_TRUE(Open("Restore Popup"));
    // Four prices are configured, but the inactive premium and soft ones have no visible button.
    EXPECT_THAT(ActiveParts("Restore Popup"), ElementsAre("Cancel", "Coins", "IAP"));
    EXPECT_EQ(Label("Restore Popup", "Coins"), "50");
    EXPECT_EQ(Label("Restore Popup", "IAP"), "199");

    // Ten coins don't cover the price of 50: the press logs a warning, takes nothing and leaves
    // both pop-ups open for another try.
    StartWith(CURRENCY::COINS, 10);
    Press("Restore Popup", "Coins");
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "You don't have enough COINS"));
    EXPECT_TRUE(Open("Restore Popup"));
    EXPECT_TRUE(Open("Reset Or Restore"));
    EXPECT_EQ(Balance(CURRENCY::COINS), 10);

    // With 100 coins the same button works without reopening the pop-up, and 100 - 50 leaves the
    // 50 checked below.
    StartWith(CURRENCY::COINS, 100);
    Press("Restore Popup", "Coins");
    EXPECT_FALSE(Open("Restore Popup"));
    EXPECT_FALSE(Open("Reset Or Restore"));
    EXPECT_EQ(Balance(CURRENCY::COINS), 50);
    // The series goes on: today is the third day, nothing missed.
    EXPECT_THAT(States(), ElementsAre(STATE::CLAIMABLE, STATE::CLAIMABLE, STATE::CLAIMABLE, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE,
                                      STATE::UNAVAILABLE, STATE::UNAVAILABLE, STATE::UNAVAILABLE));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(DailyRewardsTemplateTest, WithoutAllFourRestorePricesNoCurrencyIsOfferedAndCancelStillWorks) {
    const std::pair<const char*, std::string> cases[] = {{"no daily-reward module", "{}"},
                                                         {"premium and soft missing", RestorePrices(false)}};
    // In the second case coins and IAP are both active, yet neither is offered: the two missing
    // entries hold back the whole list.
    for (const auto& [name, modules] : cases) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        // Replaces the complete prices that SetUp has just put in, so it must follow SetUp and
        // come before the scene opens.
        Modules(modules);
        BreakTheSeries();
        Open();
        Press("Reset Or Restore", "Restore");
        ASSERT_TRUE(Open("Restore Popup"));
        // Cancel doesn't depend on the prices, so the player isn't stuck in an empty pop-up.
        EXPECT_THAT(ActiveParts("Restore Popup"), ElementsAre("Cancel"));
        Press("Restore Popup", "Cancel");
        EXPECT_FALSE(Open("Restore Popup"));
        EXPECT_TRUE(Open("Reset Or Restore"));
    }
}

TEST_F(DailyRewardsTemplateTest, AContainerWithoutItsRowTemplateOrRowComponentIsAConfigurationError) {
    for (const bool withTemplate : {false, true}) {
        SCOPED_TRACE(withTemplate ? "template without a row component" : "no template");
        TearDown();
        SetUp();
        // Built by hand without the scene. The "Old" child shows whether the container cleared its
        // rows before it failed.
        auto rows = GameObject::Create("Rows");
        GameObject::Create("Old")->GetTransform()->SetParent(rows->GetTransform(), false);
        auto row = GameObject::Create("Row");
        row->SetActive(false);
        auto container = GameObject::Create("Screen")->AddComponent<CustomDailyRewardsContainerComponent>();
        // The fields are set after the component is added but before a frame runs; the container
        // reads them once the frames start.
        container->DailyRewardsContainer = rows;
        if (withTemplate) container->DailyRewardTemplate = row;
        Frames(6);
        EXPECT_TRUE(Logged(Engine::LogType::Exception,
                           withTemplate ? "The Daily Reward Template does not have a DailyRewardComponent script attached"
                                        : "Daily Rewards Template was not defined"));
        // Without a template nothing was touched; with one the old rows went and the first copy stopped the fill.
        const auto left = Children(rows);
        // Stops here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->Name(), withTemplate ? "Row(Clone)" : "Old");
    }
}

} // namespace
