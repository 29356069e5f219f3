/*
 * Drives the chest demo scenes the way a player would: it takes the copies under "Chests", reads
 * the texts of their named children, presses their buttons, then checks the screen, the log, the
 * balances and the player's record. Two times run side by side. The wall clock, kept in now,
 * decides how much of a wait is left, while the frames stepped through FrameLoop decide when a
 * countdown refreshes its text. A scene test stores its chests or balance first, then loads the
 * scene, then takes the copies. The text functions are also called directly, and the last test
 * builds the containers by hand.
 */
#include "backend/application/ApplicationController.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/chest/ChestComponent.h"
#include "rewards/chest/ChestControllerOffline.h"
#include "rewards/chest/ChestDemoScenes.h"
#include "rewards/chest/ChestsShopTemplate.h"
#include "rewards/chest/UserChestsTemplate.h"
#include "tests/rewards/chest/ChestFixture.h"
#include "tests/shop/controller/ControllerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Dovix::Template::Chests::ChestDemoScenes;
using Dovix::Template::Chests::ChestsShop::ChestShopComponent;
using Dovix::Template::Chests::ChestsShop::ChestsShopSceneDovix;
using Dovix::Template::Chests::UserChests::CountdownText;
using Dovix::Template::Chests::UserChests::CustomChestComponent;
using Dovix::Template::Chests::UserChests::CustomUserChestsContainerComponent;
using Dovix::Template::Chests::UserChests::FreeWaitText;
using Engine::GameObject;
using Vorbex::Services::MetaGame::Chest::ChestControllerOffline;
using Vorbex::Services::MetaGame::Chest::Plexa::ChestComponent;
using Vorbex::Services::MetaGame::Chest::Plexa::ChestsContainerComponent;
using ::testing::ElementsAre;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
using std::chrono::milliseconds;

// Gems to draw, and two chests: the hour chest (100 soft) draws a jade; the crown chest (40 soft) draws the
// crown, owned at most once, so a second one is paid back in coins (10 at its level).
constexpr const char* kCatalogue = R"({
  "gems": {"category_id": "gems", "multiOwnership": true, "products": [
    {"product_id": "jade", "category_id": "gems", "level": 0}]},
  "crowns": {"category_id": "crowns", "multiOwnership": false, "products": [
    {"product_id": "crown", "category_id": "crowns", "level": 0}]},
  "chests": {"category_id": "chests", "products": [
    {"category_id": "chests", "product_id": "hour", "name": "Hour chest", "activationTime": 3600000,
     "prices": {"soft_currency": 100}, "probabilities": [
       {"type": [{"category_id": "gems", "quantity": 2, "probability": 1}], "level": [1]}]},
    {"category_id": "chests", "product_id": "royal", "name": "Royal chest", "activationTime": 90000000,
     "prices": {"soft_currency": 40}, "probabilities": [
       {"type": [{"category_id": "crowns", "quantity": 1, "probability": 1}], "level": [1]}]}]}
})";

class ChestScenesTest : public RewardsTests::ChestFixtureOn<ShopTests::ControllerFixture> {
protected:
    // The base is set up first, since the cached catalogue and the application record rest on it.
    // The controller is reset before WithChests selects the record these tests price their chests
    // by.
    void SetUp() override {
        ChestFixtureOn::SetUp();
        Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
        Cache(false, kCatalogue);
        // One premium unit per minute left; an acceleration takes ten minutes off.
        WithChests(R"({"nbSlots": 3, "timePerCurrency": 60000, "acceleration": 600000})");
        // The scenes have to be registered before Load can name them.
        ChestDemoScenes::Register();
    }
    // Undoes in reverse: the controller's state goes before the base takes down what it was set up
    // on.
    void TearDown() override {
        Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
        ChestFixtureOn::TearDown();
    }

    // Three frames make 0.75 s of frame time and leave the wall clock alone, so a freshly loaded
    // chest still has its full remaining time.
    static void Load(std::string_view scene) {
        Engine::SceneManager::LoadScene(scene);
        Frames(3);
    }
    // Steps frame time without touching the wall clock; Wait moves both.
    static void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(seconds);
    }
    // Moves the wall clock on and steps the same time in frames of a quarter second.
    static void Wait(double seconds) {
        // The clock jumps to its final value before the frames run, so a tick in any of them
        // already sees the whole wait as passed. Wait(7) adds 7000 ms at once, then steps 28
        // frames.
        now += static_cast<std::int64_t>(seconds * 1000);
        Engine::Clock::SetForTests(now);
        Frames(static_cast<int>(seconds * 4));
    }
    // The copies come in child order, which the shop test relies on to tell its offers apart. A
    // scene without "Chests" gives an empty list, so tests check the size or use at(0) before
    // reading a copy.
    static std::vector<Engine::Ref<GameObject>> Copies() {
        std::vector<Engine::Ref<GameObject>> copies;
        const auto container = GameObject::Find("Chests");
        for (std::size_t i = 0; container && i < container->GetTransform()->ChildCount(); ++i)
            copies.emplace_back(container->GetTransform()->GetChild(i)->GetGameObject());
        return copies;
    }
    // Looks at direct children only and returns the first of that name, or an empty reference when
    // there is none.
    static Engine::Ref<GameObject> Part(const Engine::Ref<GameObject>& copy, const std::string& name) {
        const auto* transform = copy->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i)
            if (transform->GetChild(i)->GetGameObject()->Name() == name)
                return Engine::Ref<GameObject>(transform->GetChild(i)->GetGameObject());
        return {};
    }
    // The object must exist and carry a Text; neither is checked here.
    static std::string TextOf(const Engine::Ref<GameObject>& object) { return object->GetComponent<Engine::Text>()->GetText(); }
    // Reads the object's own flag, so a hidden parent does not count.
    static bool Shown(const Engine::Ref<GameObject>& object) { return object->ActiveSelf(); }
    static void Press(const Engine::Ref<GameObject>& object) {
        // A failed assertion here ends Press alone and the test goes on, but it is still reported
        // as failed. The two frames afterwards let the scene react before the next check.
        ASSERT_TRUE(object->GetComponent<Engine::Button>()->Press());
        Frames(2);
    }
    // Lines of type Log only, in the order written; errors and exceptions have to be looked up
    // separately.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log->Lines(Engine::LogType::Log)) lines.push_back(line.message);
        return lines;
    }
    // An owned chest of the product, activated `ago` ms ago (not activated when negative).
    void Own(const std::string& product, double ago = -1) {
        // The promise is run before its value is read. UnlockClosed returns the player's record
        // with the new chest at the end, hence back(). Save comes last so that the stored record
        // has the activation time too. For the hour chest, an ago of 3600000 - 10000 leaves ten
        // seconds to wait.
        auto chest = ChestControllerOffline::GetChest(product);
        Run(chest);
        const auto mine = ChestControllerOffline::UnlockClosed(chest.Value(), 1);
        if (ago >= 0) mine->UserChests.back()->SetActivatedAt(static_cast<double>(now) - ago);
        mine->Save();
    }

    // Static, so its value outlives a test: a test that depends on the time sets it back to kNow
    // before anything else.
    static inline std::int64_t now = kNow;
};

// Whole days are dropped from the text: 25 hours are one day and one hour, shown as 01h. 309000 ms
// are five minutes (300000) and nine seconds.
TEST(ChestTexts, HoursAreTheSpansHoursPart) {
    EXPECT_EQ(FreeWaitText(milliseconds(25 * 3600000)), "01h:00m");
    EXPECT_EQ(FreeWaitText(milliseconds(4 * 3600000 + 30 * 60000)), "04h:30m");
    EXPECT_EQ(CountdownText(milliseconds(309000)), "Need to wait : 00h:05m:09s");
    EXPECT_EQ(CountdownText(milliseconds(0)), "Need to wait : 00h:00m:00s");
}

// The royal chest waits 90000000 ms, which is 25 hours. At 60000 ms per premium unit that costs
// 1500, before activation as well as right after it, because pressing a button does not move the
// clock.
TEST_F(ChestScenesTest, TheClosedViewShowsTheFreeWaitAndActivatingStartsTheCountdown) {
    now = kNow;
    Own("royal");
    Load(ChestDemoScenes::kUserChestsScene);
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    const auto chest = copies[0];
    EXPECT_EQ(TextOf(Part(chest, "Free Wait")), "01h:00m") << "25 hours";
    EXPECT_EQ(TextOf(Part(chest, "Price")), "1500");
    EXPECT_FALSE(Shown(Part(chest, "Time Remaining")));
    EXPECT_FALSE(Shown(Part(chest, "Accelerate")));
    EXPECT_TRUE(Shown(Part(chest, "Activate")));

    Press(Part(chest, "Activate"));
    EXPECT_TRUE(Shown(Part(chest, "Time Remaining")));
    EXPECT_EQ(TextOf(Part(chest, "Time Remaining")), "Need to wait : 01h:00m:00s");
    EXPECT_TRUE(Shown(Part(chest, "Accelerate")));
    EXPECT_TRUE(Shown(Part(chest, "Open")));
    EXPECT_FALSE(Shown(Part(chest, "Activate")));
    EXPECT_FALSE(Shown(Part(chest, "Claim")));
    EXPECT_EQ(TextOf(Part(chest, "Price")), "1500");

    // Accelerating takes ten minutes off: the next tick shows it.
    Press(Part(chest, "Accelerate"));
    // One second moves the clock and gives the countdown time for a tick. 90000000 - 600000 - 1000
    // leaves 89399000 ms, or 24h 49m 59s, shown without its day's worth of hours. Divided by 60000
    // that is 1489.98, so the price reads 1490.
    Wait(1);
    EXPECT_EQ(TextOf(Part(chest, "Time Remaining")), "Need to wait : 00h:49m:59s");
    EXPECT_EQ(TextOf(Part(chest, "Price")), "1490") << "whole units, rounded up";
}

// Ten seconds are a sixth of a premium unit, and rounding up makes the price 1 for as long as any
// time is left.
TEST_F(ChestScenesTest, TheCountdownTicksEachSecondAndStopsAtZeroShowingOnlyTheClaim) {
    now = kNow;
    Own("hour", 3600000 - 10000); // ten seconds left
    Load(ChestDemoScenes::kUserChestsScene);
    const auto chest = Copies().at(0);
    const auto remaining = Part(chest, "Time Remaining");
    EXPECT_EQ(TextOf(remaining), "Need to wait : 00h:00m:10s");
    EXPECT_EQ(TextOf(Part(chest, "Price")), "1");

    // The clock moves but the text follows only once a real second.
    now += 3000;
    // Three seconds pass on the clock but only half a second in frames, so the text may still be
    // the old one.
    Engine::Clock::SetForTests(now);
    Frames(2);
    // Loading has used 0.75 s of frames already. Where the one-second tick falls depends on when
    // the countdown started, so both texts are accepted here; after two more frames a tick must
    // have come and the new text is certain.
    const std::string early = TextOf(remaining);
    Frames(2);
    EXPECT_EQ(TextOf(remaining), "Need to wait : 00h:00m:07s");
    EXPECT_TRUE(early == "Need to wait : 00h:00m:10s" || early == "Need to wait : 00h:00m:07s");

    // A claim before the time is over (its button is not shown yet) is refused and the object stays.
    chest->GetComponent<CustomChestComponent>()->ClaimChest();
    // The refusal comes from the component itself, since the call goes past the hidden button.
    Frames(2);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Chest, activation time not over"));
    EXPECT_TRUE(chest->ActiveSelf());

    // Three seconds passed above, so these seven use up the ten exactly. The first tick inside
    // Wait already finds zero left and is the one that ends the sequence.
    Wait(7);
    const auto component = chest->GetComponent<CustomChestComponent>();
    EXPECT_FALSE(component->CountdownSequence()->IsRunning()) << "stopped by the first update without time left";
    EXPECT_EQ(TextOf(remaining), "Need to wait : 00h:00m:00s");
    EXPECT_EQ(TextOf(Part(chest, "Price")), "0");
    EXPECT_TRUE(Shown(Part(chest, "Claim")));
    EXPECT_FALSE(Shown(Part(chest, "Open")));
    EXPECT_FALSE(Shown(Part(chest, "Accelerate")));
    EXPECT_FALSE(Shown(Part(chest, "Activate")));

    // Cleared so that the list below holds just what the claim writes.
    log->Clear();
    Press(Part(chest, "Claim"));
    EXPECT_THAT(InfoLines(), ElementsAre("YEAHH ! Open chest with Claim method", "Offered product : jade / gems / 2"));
    EXPECT_FALSE(chest->ActiveSelf());
    // A claimed chest leaves the player's record as well as the screen.
    EXPECT_TRUE(ChestControllerOffline::GetMine()->UserChests.empty());
}

// The chest is not activated, so the price is that of its full hour: 3600000 / 60000 = 60 premium.
// One unit less is refused with an error, and neither the balance nor the chest changes.
TEST_F(ChestScenesTest, APaidOpeningNeedsThePremiumCurrency) {
    now = kNow;
    Own("hour");
    Load(ChestDemoScenes::kUserChestsScene);
    const auto chest = Copies().at(0);
    StartWith(CURRENCY::PREMIUM, 59);
    Press(Part(chest, "Open"));
    ASSERT_FALSE(log->Lines(Engine::LogType::Error).empty());
    EXPECT_TRUE(chest->ActiveSelf());
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 59);

    StartWith(CURRENCY::PREMIUM, 60);
    log->Clear();
    Press(Part(chest, "Open"));
    EXPECT_THAT(InfoLines(), ElementsAre("YEAHH ! Open chest with currency", "Offered product : jade / gems / 2"));
    EXPECT_FALSE(chest->ActiveSelf());
    EXPECT_EQ(Balance(CURRENCY::PREMIUM), 0);
}

// The soft balance goes 120, 80, 40 over two royal chests at 40 each, then 140 after Earn adds
// 100. The 10 paid back for the second crown are COINS, another currency, so they do not show in
// the wallet line.
TEST_F(ChestScenesTest, TheShopOffersEveryChestAndItsWalletLineFollowsPurchases) {
    StartWith(CURRENCY::SOFT, 120);
    Load(ChestDemoScenes::kChestsShopScene);
    const auto offers = Copies();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(TextOf(Part(offers[0], "Name")), "Hour chest");
    EXPECT_EQ(TextOf(Part(offers[0], "Price")), "Buy for 100 soft");
    EXPECT_EQ(TextOf(Part(offers[1], "Name")), "Royal chest");
    EXPECT_EQ(TextOf(Part(offers[1], "Price")), "Buy for 40 soft");
    const auto wallet = GameObject::Find("Wallet");
    EXPECT_EQ(TextOf(wallet), "120 soft");

    log->Clear();
    Press(Part(offers[1], "Buy"));
    EXPECT_THAT(InfoLines(), ElementsAre("YES ! Buy Royal chest", "Offer product : crown / crowns / 1"));
    EXPECT_EQ(TextOf(wallet), "80 soft");

    // The crown is owned once already: the second one is paid back.
    log->Clear();
    Press(Part(offers[1], "Buy"));
    EXPECT_THAT(InfoLines(), ElementsAre("YES ! Buy Royal chest", "Offer product : crown / crowns / 1",
                                         "With compensation : 10 / COINS"));
    EXPECT_EQ(TextOf(wallet), "40 soft");

    Press(GameObject::Find("Earn"));
    EXPECT_EQ(TextOf(wallet), "140 soft");

    log->Clear();
    // Buying opens a chest on the spot, while unlocking puts it closed into the player's record,
    // where the check below finds it.
    Press(Part(offers[0], "Unlock"));
    ASSERT_EQ(InfoLines().size(), 1u);
    EXPECT_THAT(InfoLines()[0], ::testing::StartsWith("YES ! Unlock {"));
    ASSERT_EQ(ChestControllerOffline::GetMine()->UserChests.size(), 1u);
    EXPECT_EQ(ChestControllerOffline::GetMine()->UserChests[0]->ProductId, "hour");
}

TEST_F(ChestScenesTest, ContainersFailWithoutTheirTemplateOrItsComponent) {
    // Gives the user chests container something to copy; the shop container takes its chests from
    // the catalogue.
    Own("hour");
    struct Case {
        bool withTemplate;
        bool shop;
        const char* error;
    };
    const Case cases[] = {
        {false, false, "Chest Template was not defined"},
        {true, false, "The Chest Template does not have a ChestComponent script attached"},
        {false, true, "Chest Template was not defined"},
        {true, true, "The Chest Shop Template does not have a ChestShopComponent script attached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        log->Clear();
        auto holder = GameObject::Create("holder");
        // The holder stays inactive until its component has its fields, so the container does not
        // start work half filled in. Activating it below sets off the failure under test.
        holder->SetActive(false);
        // A template that exists but has no chest component on it.
        auto bare = GameObject::Create("bare");
        bare->SetActive(false);
        auto container = GameObject::Create("Chests");
        if (c.shop) {
            auto shop = holder->AddComponent<ChestsShopSceneDovix>();
            shop->ChestsContainer = container;
            if (c.withTemplate) shop->ChestTemplate = bare;
        } else {
            auto slots = holder->AddComponent<CustomUserChestsContainerComponent>();
            slots->ChestsContainer = container;
            if (c.withTemplate) slots->ChestTemplate = bare;
        }
        holder->SetActive(true);
        Frames(3);
        EXPECT_TRUE(log->Contains(Engine::LogType::Exception, c.error));
        // The copy is made before its component is looked for, so a bare template leaves one child
        // behind. The catalogue has two chests, so a count of 1 also shows that the shop stops at
        // the first failure.
        EXPECT_EQ(container->GetTransform()->ChildCount(), c.withTemplate ? 1u : 0u);
        Engine::Object::Destroy(holder);
        Engine::Object::Destroy(bare);
        Engine::Object::Destroy(container);
        // Steps a frame after the Destroy calls, before the next case creates objects under the
        // same names.
        Frames(1);
    }
}

} // namespace
