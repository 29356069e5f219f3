/*
 * Drives the workshop's store as a player would: it opens the store, opens a unit's pop-up as a
 * coroutine, presses the bound buttons and steps frames. Results are read from the saved money and
 * levels, the animators' parameters and triggers, the text fields, the scripted ads and the
 * reported events. The fixture wires the scene by hand with units that have known prices, and the
 * helpers write money and levels straight to the data, so a test can stand on either side of a
 * price. The last two tests use the unit data alone and then the shipped assets.
 */
#include "game/workshop/WorkshopUpgraderManager.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "game/analytics/AnalJewels.h"
#include "game/ui/SettingsAssets.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/StorePopupButtons.h"
#include "game/workshop/WorkshopAnimator.h"
#include "platform/facebook/FacebookSdk.h"
#include "tests/game/ads/GameAdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tirvane::Workshop::DisplayUnits::DisplayUnit;
using Tirvane::Workshop::DisplayUnits::DisplayUnitBehaviour;
using Tirvane::Workshop::WorkshopUpgraderManager;
using Currency = DisplayUnit::Level::Currency;

// Unit i ("unit i"): bonuses 0, 5, 10, 15; prices 100, 300, then an ad, then the last level. The tutorial unit
// (slot 4) costs 50 first.
std::shared_ptr<DisplayUnit> MakeUnit(int slot) {
    auto unit = std::make_shared<DisplayUnit>();
    unit->displayedName = "Unit " + std::to_string(slot);
    unit->unitName = "unit" + std::to_string(slot);
    // A level's price and currency are what it takes to leave it, while its bonus is what it
    // gives. Paying 100 at level 0 therefore leads to level 1 and a bonus of 5, and leaving level
    // 2 takes an ad. Nothing is bought from the last entry, so its price has no effect.
    unit->levels = {{0, slot == 4 ? 50 : 100, Currency::CASH},
                    {5, 300, Currency::CASH},
                    {10, 0, Currency::RWD},
                    {15, 0, Currency::CASH}};
    return unit;
}

// A store of five units with their buttons, models and anchors, the pop-up with its three buttons bound as in the
// scene, the wallet, the camera and the workshop's presentations; buttons show after 0.5 s, a bump every 2 s.
class WorkshopUpgraderManagerTest : public GameTests::GameAdsFixture {
protected:
    using AnalJewels = Tirvane::AnalJewels;

    // The base comes first because the ads controller wired into the store below is made there.
    void SetUp() override {
        GameAdsFixture::SetUp();
        AnalJewels::ResetForTests();
        Tirvane::Ui::SettingsAssets<DisplayUnit>::ResetForTests();
        wallet = Engine::GameObject::Create("Wallet")->AddComponent<Tirvane::PlayerWallet>();
        auto object = Engine::GameObject::Create("Upgrader");
        store = object->AddComponent<WorkshopUpgraderManager>();
        store->_adsController = ads;
        store->_playerWallet = wallet;
        store->_cameraBehaviour = Engine::GameObject::Create("Camera")->AddComponent<Tirvane::WorkshopCamera::CameraBehaviour>();
        store->_cameraAnchor = Engine::GameObject::Create("StoreAnchor")->GetTransform();
        auto workshop = Engine::GameObject::Create("Workshop");
        store->_workshopAnimator = workshop->AddComponent<Tirvane::Workshop::WorkshopAnimator>();
        // The outer field is the component that picks a presentation; the inner one of the same
        // name is the engine animator it fades, and the one WorkshopState reads.
        store->_workshopAnimator->_workshopAnimator = workshop->AddComponent<Engine::Animator>();
        // The tests count 60 frames to a second, so this delay is 30 frames, which Frames(40)
        // clears, and the bump delay below is 120.
        store->_timeToShowBttns = 0.5f;
        store->_randomBumpDelay = 2.0f;
        store->_notificationBttn = Engine::GameObject::Create("Notification")->AddComponent<Engine::CanvasGroup>();
        // The fixture's animators get no controller. They serve as recorders of the triggers and
        // parameters that the store sets.
        store->_tutoAnimator = Animator("Tuto");
        store->_popupAnimator = Animator("Popup");
        auto name = Engine::GameObject::Create("Name");
        // The localised text writes its result into the plain text on the same object, which is
        // why a test reads the name through nameText.
        nameText = name->AddComponent<Engine::Text>();
        store->_displayUnitName = name->AddComponent<Platform::Localisation::LocalisedText>();
        store->_iconImg = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
        // Loops over the addresses of the fields, so that each field receives a text of its own.
        for (auto* field : {&store->_currentLevelField, &store->_nextLevelField, &store->_currentBonusField,
                            &store->_nextBonusField, &store->_maxBonusField, &store->_priceField}) {
            *field = Engine::GameObject::Create("Field")->AddComponent<Engine::Text>();
        }
        store->_buyBttnsAnimator = Animator("BuyButtons");
        store->_rwdBttnAnimator = Animator("RwdButton");
        store->_cashBttnAnimator = Animator("CashButton");
        // One slot number ties together the show button, the unit and its data. Both lists must be
        // filled in the same order, as the tests use the slot to index either.
        for (int slot = 0; slot < 5; ++slot) {
            store->_showBttnAnimators.push_back(Animator("Show " + std::to_string(slot)));
            auto unitObject = Engine::GameObject::Create("Unit " + std::to_string(slot));
            auto unit = unitObject->AddComponent<DisplayUnitBehaviour>();
            unit->_mainAnimator = unitObject->AddComponent<Engine::Animator>();
            unit->_bttnAnimator = Animator("UnitButton " + std::to_string(slot));
            unit->_animationName = "level_up";
            unit->_displayUnitData = MakeUnit(slot);
            unit->_cameraAnchor = Engine::GameObject::Create("UnitAnchor")->GetTransform();
            // One model for each of the four level indices, 0 to 3.
            for (int level = 0; level < 4; ++level) unit->_levelModels.push_back(Engine::GameObject::Create("Model"));
            store->displayUnits.push_back(unit);
        }
        for (auto* button : {&closeButton, &cashButton, &rwdButton}) {
            *button = Engine::GameObject::Create("Button")->AddComponent<Engine::Button>();
        }
        // Comes last because it needs the finished store and dereferences the three buttons.
        Tirvane::Workshop::StorePopupButtons::Bind(store, *closeButton, *cashButton, *rwdButton);
    }
    void TearDown() override {
        // The handles to the store and wallet are dropped before the base takes down the services
        // they were wired to.
        store = Engine::Ref<WorkshopUpgraderManager>();
        wallet = Engine::Ref<Tirvane::PlayerWallet>();
        Tirvane::Ui::SettingsAssets<DisplayUnit>::ResetForTests();
        AnalJewels::ResetForTests();
        GameAdsFixture::TearDown();
    }

    static Engine::Ref<Engine::Animator> Animator(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
    }
    // Writes the saved amount directly, without going through the wallet. What is already on
    // screen may need a frame or an explicit refresh before it follows.
    static void Money(std::int32_t money) { DataSave::Set<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, money); }
    static std::int32_t Money() { return DataSave::Get<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, 0); }
    // Returns the live data of the unit, so a change made through it is seen by the store. The
    // slot is not checked and must be 0 to 4.
    DisplayUnit& Unit(int slot) const { return *store->displayUnits[static_cast<std::size_t>(slot)]->_displayUnitData; }
    // Puts a unit at a level without a purchase, so no money is taken and the level-up path is not
    // run.
    void SetLevel(int slot, std::int32_t level) { Unit(slot).SetCurrentLevelIndex(level); Unit(slot).OnValidate(); }

    // Which unit buttons show.
    std::vector<bool> ShownButtons() const {
        // The result is in slot order, so a lone true in fifth place means the tutorial unit's
        // button.
        std::vector<bool> shown;
        for (const auto& animator : store->_showBttnAnimators) shown.push_back(animator->GetBool("show"));
        return shown;
    }
    std::string WorkshopState() const {
        return store->_workshopAnimator->_workshopAnimator->GetCurrentAnimatorStateInfo(0).name;
    }
    // The single frame lets the routine get going. A refused opening has already ended when this
    // returns, while an accepted one keeps running until the pop-up is closed, which is what the
    // tests ask the returned handle.
    Engine::Coroutine OpenUnit(std::int32_t index) {
        auto routine = store->StartCoroutine(store->OpenDisplayUnit(index));
        Frame();
        return routine;
    }

    Engine::Ref<Tirvane::PlayerWallet> wallet;
    Engine::Ref<WorkshopUpgraderManager> store;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> cashButton;
    Engine::Ref<Engine::Button> rwdButton;
};

TEST_F(WorkshopUpgraderManagerTest, AFreshPlayerWhoCanAffordTheCounterIsLedToItOnce) {
    // Covers the tutorial unit's price of 50 but not the 100 of the others.
    Money(60);
    store->Open();
    EXPECT_TRUE(store->_tutoIsOn);
    EXPECT_EQ(WorkshopState(), "idle");
    // The tutorial's animator gets one "next" per stage: here on opening the store, then on
    // opening the unit, then on buying.
    EXPECT_THAT(Triggers(*store->_tutoAnimator), ElementsAre("next"));
    // Lets the half-second delay pass, after which the tutorial shows just the button of slot 4.
    Frames(40);
    EXPECT_THAT(ShownButtons(), ElementsAre(false, false, false, false, true));

    auto popup = OpenUnit(4);
    EXPECT_THAT(Triggers(*store->_tutoAnimator), ElementsAre("next", "next"));
    EXPECT_THAT(ShownButtons(), Each(false));
    // While the tutorial runs, the close button must leave the pop-up open. The same press works
    // after the purchase below.
    closeButton->Press();
    Frames(2);
    EXPECT_TRUE(popup.IsRunning()) << "no way out before buying";
    EXPECT_TRUE(store->_popupAnimator->GetBool("open"));

    cashButton->Press();
    EXPECT_FALSE(store->_tutoIsOn);
    EXPECT_THAT(Triggers(*store->_tutoAnimator), ElementsAre("next", "next", "next"));
    // 60 less the price of 50.
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(Unit(4).CurrentLevelIndex(), 1);
    // The save key is built from unitName, not from the displayed name.
    EXPECT_EQ(DataSave::Get<std::int32_t>("STORE_UNIT_unit4_CURRENT_LEVEL", 0), 1);
    closeButton->Press();
    Frames(2);
    EXPECT_FALSE(popup.IsRunning());
    EXPECT_FALSE(store->_popupAnimator->GetBool("open"));
    EXPECT_EQ(WorkshopState(), "shop");
    store->Close();

    // Enough for the unit's next price of 300, so a lack of money cannot be what keeps the
    // tutorial away this time.
    Money(1000);
    store->Open();
    Frames(40);
    EXPECT_FALSE(store->_tutoIsOn) << "the tutorial never comes back";
    EXPECT_THAT(ShownButtons(), Each(true));
    // Still the three triggers of the first visit.
    EXPECT_EQ(Triggers(*store->_tutoAnimator).size(), 3u);
}

TEST_F(WorkshopUpgraderManagerTest, NoTutorialForAPlayerShortOfTheCounterPrice) {
    // One short of the price of 50. The store then opens in its normal state, with every button
    // shown and a pop-up that can be closed at once.
    Money(49);
    store->Open();
    Frames(40);
    EXPECT_FALSE(store->_tutoIsOn);
    EXPECT_EQ(WorkshopState(), "shop");
    EXPECT_THAT(ShownButtons(), Each(true));
    auto popup = OpenUnit(4);
    closeButton->Press();
    Frames(2);
    EXPECT_FALSE(popup.IsRunning());
}

TEST_F(WorkshopUpgraderManagerTest, TheNotificationShowsAnAffordableCashUpgradeOutsideTheStore) {
    for (int slot = 0; slot < 5; ++slot) SetLevel(slot, 2);  // every next level an ad
    Money(100000);
    // The notification is brought up to date during a frame, so a change of money or level needs
    // one before the alpha is read.
    Frame();
    EXPECT_FALSE(store->IsAnyUpgradeAvailable()) << "an ad level never counts";
    EXPECT_EQ(store->_notificationBttn->Alpha(), 0.0f);

    for (int slot = 0; slot < 5; ++slot) SetLevel(slot, 3);
    Frame();
    EXPECT_FALSE(store->IsAnyUpgradeAvailable()) << "nothing past the last level";

    // Just unit 1 has something to buy now, at 300. The amounts 299 and 300 show that having
    // exactly the price is enough.
    SetLevel(1, 1);
    Money(299);
    Frame();
    EXPECT_FALSE(store->IsAnyUpgradeAvailable());
    Money(300);
    Frame();
    EXPECT_TRUE(store->IsAnyUpgradeAvailable());
    EXPECT_FALSE(store->_isOpen);
    EXPECT_EQ(store->_notificationBttn->Alpha(), 1.0f);
}

TEST_F(WorkshopUpgraderManagerTest, ThePopupShowsTheLevelsTheBonusesAndTheWayToBuy) {
    // Has to be in place before Load reads it. In the first text the x gives way to the level
    // number, and the second is looked up by "Popup name/" followed by the unit's displayed name.
    Engine::Resources::Put("Localisation/Terms",
                           R"([{"term": "Level", "language": "English", "text": "Level x"},
                               {"term": "Popup name/Unit 1", "language": "English", "text": "Necklace stand"}])");
    ASSERT_TRUE(Platform::Localisation::Localisation::Load());
    SetLevel(1, 1);
    Money(200);
    store->Open();
    auto popup = OpenUnit(1);
    // The first line comes from the store and the rest is the unit's own text form. Levels are
    // printed as indices, so the four levels end at 3.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log,
                             "Showing unit #1 :\nShowing unit unit1\r\nLEVEL : 1/3\r\nCURR. cash : 300"));
    EXPECT_EQ(nameText->GetText(), "Necklace stand");
    EXPECT_EQ(store->_currentLevelField->GetText(), "Level 1");
    EXPECT_EQ(store->_nextLevelField->GetText(), "Level 2");
    EXPECT_EQ(store->_currentBonusField->GetText(), "+5%");
    EXPECT_EQ(store->_nextBonusField->GetText(), "+10%");
    EXPECT_EQ(store->_priceField->GetText(), "300");
    EXPECT_FALSE(store->_popupAnimator->GetBool("is_max_level"));

    struct Case {
        const char* name;
        std::int32_t level;
        std::int32_t money;
        bool cash, rwd, available;
    };
    // At level 1 the price is 300: with 299 the ad is offered beside the cash button, with 300 the
    // cash button stands alone. At level 2 the ad is the one way to buy.
    for (const Case& c : {Case{"cash, short of money: the ad beside it", 1, 299, true, true, false},
                          Case{"cash, affordable", 1, 300, true, false, true},
                          Case{"an ad level", 2, 300, false, true, true}}) {
        SCOPED_TRACE(c.name);
        SetLevel(1, c.level);
        Money(c.money);
        // Called directly because the level and money were changed behind the open pop-up.
        store->UpdateDisplayUnitPopup();
        EXPECT_EQ(store->_buyBttnsAnimator->GetBool("cash"), c.cash);
        EXPECT_EQ(store->_buyBttnsAnimator->GetBool("rwd"), c.rwd);
        EXPECT_EQ(store->_cashBttnAnimator->GetBool("available"), c.available);
    }
}

TEST_F(WorkshopUpgraderManagerTest, TheLastLevelShowsTheMaxBonusAndNoBuyButton) {
    SetLevel(0, 3);
    Money(100000);
    store->Open();
    // The unit button's "cash" number is a state, not an amount: 0 when the upgrade can be paid, 1
    // when money is short and 2 at the last level.
    EXPECT_EQ(store->displayUnits[0]->_bttnAnimator->GetInteger("cash"), 2);
    EXPECT_EQ(store->displayUnits[1]->_bttnAnimator->GetInteger("cash"), 0);
    Money(0);
    // Writes the button states again. Without it, button 1 would still show what was true when the
    // store opened.
    store->ToggleBttns(true);
    EXPECT_EQ(store->displayUnits[1]->_bttnAnimator->GetInteger("cash"), 1);

    Money(100000);
    auto popup = OpenUnit(0);
    EXPECT_TRUE(store->_popupAnimator->GetBool("is_max_level"));
    EXPECT_FALSE(store->_buyBttnsAnimator->GetBool("cash"));
    EXPECT_FALSE(store->_buyBttnsAnimator->GetBool("rwd"));
    EXPECT_EQ(store->_maxBonusField->GetText(), "+15%");
    // Both buttons are pressed although neither is shown: at the last level a press must not
    // charge, show an ad or move the level.
    cashButton->Press();
    rwdButton->Press();
    Frames(2);
    EXPECT_EQ(Unit(0).CurrentLevelIndex(), 3);
    EXPECT_EQ(Money(), 100000);
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 0);
    // The other units are still at bonus 0, so the 15 can come from unit 0 alone.
    EXPECT_EQ(store->GetRingPercentSellBonus(), 15);
}

TEST_F(WorkshopUpgraderManagerTest, AnUnaffordableCashButtonTakesNoPressAndTheAdBuysInstead) {
    SetLevel(2, 1);
    // One short of the 300 that leaving level 1 costs.
    Money(299);
    store->Open();
    auto popup = OpenUnit(2);
    cashButton->Press();
    EXPECT_EQ(Unit(2).CurrentLevelIndex(), 1);
    EXPECT_EQ(Money(), 299);

    rwdButton->Press();
    // Gives the ad request a chance to reach the scripted ads before the count is read.
    Frames(2);
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 1);
    FinishRewarded(false);
    EXPECT_EQ(Unit(2).CurrentLevelIndex(), 1) << "a failed ad buys nothing";

    // Pressed again while the first ad's late reward is still waited for: one ad, one level.
    Scripted()->RewardedLoaded().Raise(std::string());
    // An ad is loaded again at this point, so the press is turned down because of the pending wait
    // and not for want of an ad.
    rwdButton->Press();
    Frames(2);
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 1);
    // A second of frames lets the wait for the late reward run out, after which a press shows an
    // ad again.
    Frames(60);
    rwdButton->Press();
    Frames(2);
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 2);
    FinishRewarded(true);
    EXPECT_EQ(Unit(2).CurrentLevelIndex(), 2);
    // An upgrade bought with an ad leaves the money as it was, even at a level that has a cash
    // price.
    EXPECT_EQ(Money(), 299);
    EXPECT_EQ(store->GetVipBoostBonus(), 10);
    EXPECT_EQ(store->_currentBonusField->GetText(), "+10%") << "the pop-up shows the new level";
    // The failed ad does not count as an upgrade.
    EXPECT_EQ(AnalJewels::StoreUpgradeCount(), 1);
}

TEST_F(WorkshopUpgraderManagerTest, EachPurchaseIsReportedWithTheUpgradeCount) {
    Platform::Facebook::FacebookSdk::FinishInit(true);
    Settle();
    // Marks where this test's events begin, so that those sent while the SDK was starting are
    // skipped.
    const auto before = Platform::Facebook::FacebookSdk::AppEvents().size();
    Money(1000);
    store->Open();
    auto popup = OpenUnit(3);
    // Two presses with no frame between them buy two levels: the pop-up offers the next level as
    // soon as the first is paid.
    cashButton->Press();
    cashButton->Press();
    Settle();
    std::vector<Platform::Facebook::AppEventParameters> upgrades;
    const auto events = Platform::Facebook::FacebookSdk::AppEvents();
    for (std::size_t i = before; i < events.size(); ++i) {
        // Opening the store sends an event too, so the purchases are picked out by name.
        if (events[i].logEvent == "Upgrade store module") upgrades.push_back(events[i].parameters);
    }
    ASSERT_EQ(upgrades.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& parameters = upgrades[i];
        // A key that is absent yields the text "missing", so the comparison fails with a readable
        // value.
        const auto value = [&](const std::string& key) {
            for (const auto& [name, v] : parameters)
                if (name == key) return v;
            return Platform::Facebook::AppEventValue(std::string("missing"));
        };
        EXPECT_EQ(value("name"), Platform::Facebook::AppEventValue("unit3"s));
        // The count includes the purchase being reported, so it runs 1, then 2.
        EXPECT_EQ(value("upgrade count"), Platform::Facebook::AppEventValue(static_cast<int>(i + 1)));
    }
    // 1000 less 100 for the first level and 300 for the second. The bonus at level 2 is 10.
    EXPECT_EQ(Money(), 600);
    EXPECT_EQ(store->GetVipPercentSellBonus(), 10);
}

TEST_F(WorkshopUpgraderManagerTest, ButtonsBumpOneAtATimeNeverTheSameTwiceInARow) {
    // A fixed seed makes the order of the bumps the same on every run.
    Engine::Random::InitState(7);
    Money(1000);
    store->Open();
    std::vector<int> bumps;
    std::vector<std::size_t> seen(5, 0);
    // 80 seconds at 60 frames each, room for at most 40 bumps two seconds apart. The lower bound
    // of 38 allows for the time before the first one.
    for (int frame = 0; frame < 60 * 2 * 40; ++frame) {
        Frame();
        for (int slot = 0; slot < 5; ++slot) {
            const auto triggers = Triggers(*store->_showBttnAnimators[static_cast<std::size_t>(slot)]);
            // The trigger lists keep growing, so a longer list than in the frame before means that
            // this slot was just bumped.
            if (triggers.size() > seen[static_cast<std::size_t>(slot)]) bumps.push_back(slot);
            seen[static_cast<std::size_t>(slot)] = triggers.size();
        }
    }
    EXPECT_GE(bumps.size(), 38u);
    EXPECT_LE(bumps.size(), 40u) << "one every two seconds";
    for (std::size_t i = 1; i < bumps.size(); ++i) EXPECT_NE(bumps[i], bumps[i - 1]) << i;
    EXPECT_EQ(std::set<int>(bumps.begin(), bumps.end()).size(), 5u);

    store->Close();
    const auto count = bumps.size();
    // Five seconds would have room for two more bumps.
    Frames(60 * 5);
    std::size_t after = 0;
    for (const auto& animator : store->_showBttnAnimators) after += Triggers(*animator).size();
    // The lists still hold the bumps from before closing, so the total must match the earlier
    // count and not be zero.
    EXPECT_EQ(after, count) << "no bumps with the store closed";
    EXPECT_THAT(ShownButtons(), Each(false));
}

TEST_F(WorkshopUpgraderManagerTest, OpeningOutsideTheStoreOrOutsideTheUnitsDoesNothing) {
    // Unit 1 exists, so the closed store is the sole reason for this refusal.
    auto closed = OpenUnit(1);
    EXPECT_FALSE(closed.IsRunning());
    EXPECT_FALSE(store->_displayUnitOpen);
    store->Open();
    // The nearest indices on either side of the valid 0 to 4.
    for (const std::int32_t index : {-1, 5}) {
        auto outside = OpenUnit(index);
        EXPECT_FALSE(outside.IsRunning());
        EXPECT_TRUE(log->HasLine(Engine::LogType::Log, std::to_string(index) + " out of range"));
    }
    EXPECT_FALSE(store->_displayUnitOpen);
    EXPECT_FALSE(store->_popupAnimator->GetBool("open"));
}

TEST_F(WorkshopUpgraderManagerTest, OpeningReportsAndClosingReportsTheSecondsOpen) {
    Platform::Facebook::FacebookSdk::FinishInit(true);
    Settle();
    const auto before = Platform::Facebook::FacebookSdk::AppEvents().size();
    // Enough to leave level 0 of any unit, hence the true in the first event.
    Money(100);
    store->Open();
    Frames(90);
    store->Close();
    Settle();
    std::vector<Platform::Facebook::AppEventParameters> sent;
    const auto events = Platform::Facebook::FacebookSdk::AppEvents();
    for (std::size_t i = before; i < events.size(); ++i) sent.push_back(events[i].parameters);
    // Asserted before the entries are indexed. It also shows that opening and closing send one
    // event each and nothing more.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Platform::Facebook::AppEventParameters{{"upgrade available", true}}));
    ASSERT_EQ(sent[1].size(), 1u);
    // 90 frames at 60 a second make 1.5 seconds. std::get throws if the value was sent as another
    // type than float.
    EXPECT_NEAR(std::get<float>(sent[1][0].second), 1.5f, 1e-3f);
}

// A unit in the scene: its model follows the saved level and swaps on the level-up animation's events.
TEST_F(WorkshopUpgraderManagerTest, AUnitShowsItsSavedModelAndSwapsOnTheAnimation) {
    SetLevel(0, 1);
    auto object = Engine::GameObject::Create("Shelf");
    auto animator = object->AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimationController>();
    auto clip = std::make_shared<Engine::AnimationClip>("level_up", 1.0f);
    // Half a second is 30 frames, which the two waits below lie on either side of.
    clip->AddEvent({0.5f, "Swap"});
    controller->SetStateClip("level_up", clip);
    animator->SetController(controller);
    auto storeAnimator = object->AddComponent<Tirvane::Workshop::StoreAnimator>();
    auto unit = object->AddComponent<DisplayUnitBehaviour>();
    unit->_mainAnimator = animator;
    unit->_bttnAnimator = Animator("Button");
    unit->_animationName = "level_up";
    unit->_storeAnimator = storeAnimator;
    // Shares its data with slot 0 of the store, so SetLevel above and the Unit(0) checks below act
    // on this unit.
    unit->_displayUnitData = store->displayUnits[0]->_displayUnitData;
    for (int level = 0; level < 4; ++level) unit->_levelModels.push_back(Engine::GameObject::Create("Model"));
    const auto active = [&] {
        std::vector<bool> shown;
        for (const auto& model : unit->_levelModels) shown.push_back(model->ActiveSelf());
        return shown;
    };
    // The model for the saved level is put in place when the unit gets its first frame.
    Frame();
    EXPECT_THAT(active(), ElementsAre(false, true, false, false));

    unit->LevelUp();
    // The level and bonus change at once; just the model waits for the animation.
    EXPECT_EQ(Unit(0).CurrentLevelIndex(), 2);
    EXPECT_EQ(Unit(0).CurrentBonus(), 10);
    // 6 frames are 0.1 seconds, well before the event. The next 60 bring the total to 1.1 seconds,
    // past it.
    Frames(6);
    EXPECT_THAT(active(), ElementsAre(false, true, false, false)) << "the swap waits for its event";
    Frames(60);
    EXPECT_THAT(active(), ElementsAre(false, false, true, false));
}

TEST(DisplayUnitTest, TextFormAssetAndLevelUp) {
    // There is no fixture here, so the test clears the saved levels itself, before and after.
    Vorbex::Services::CustomUserData::DataSave::ResetForTests();
    Engine::Preferences::ResetForTests();
    // Covers the accepted forms of a currency: a name, a number, and a name that is not known. The
    // second level leaves out its cash value, which an ad level does not need.
    auto unit = DisplayUnit::FromAssetText(R"({"displayedName": "Shelf", "unitName": "SHELF", "popupIcon": "shelf",
        "levels": [{"bonusValue": 0, "cashValue": 40, "currency": "CASH"}, {"bonusValue": 5, "currency": 1},
                   {"bonusValue": 9, "currency": "GOLD"}]})");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->popupIcon->Name(), "shelf");
    ASSERT_EQ(unit->levels.size(), 3u);
    EXPECT_EQ(unit->levels[1].currency, Currency::RWD);
    EXPECT_EQ(unit->levels[2].currency, Currency::CASH) << "an unknown currency keeps the default";
    EXPECT_EQ(unit->MaxLevel(), 2);
    // A cash level prints its price, while an ad level, as after the first level-up, prints just
    // "rwd".
    EXPECT_EQ(unit->ToString(), "Showing unit SHELF\r\nLEVEL : 0/2\r\nCURR. cash : 40");
    unit->LevelUp();
    EXPECT_EQ(unit->ToString(), "Showing unit SHELF\r\nLEVEL : 1/2\r\nCURR. rwd");
    EXPECT_EQ(Vorbex::Services::CustomUserData::DataSave::Get<std::int32_t>("STORE_UNIT_SHELF_CURRENT_LEVEL", 0), 1);
    unit->LevelUp();
    EXPECT_TRUE(unit->IsMaxLevel());
    // At the last level there is nothing to move to. The throw must come before anything is
    // stored, which the index check below confirms.
    EXPECT_THROW(unit->LevelUp(), ArgumentOutOfRangeError);
    EXPECT_EQ(unit->CurrentLevelIndex(), 2) << "a refused level-up saves nothing";
    EXPECT_EQ(unit->CurrentBonus(), 9);
    Vorbex::Services::CustomUserData::DataSave::ResetForTests();
    Engine::Preferences::ResetForTests();
}

TEST(DisplayUnitTest, ShippedUnitsMakeAPlayableStore) {
    Engine::FrameLoop::ResetForTests();
    Engine::Settings::ResetForTests();
    Engine::Resources::ResetForTests();
    Tirvane::Ui::SettingsAssets<DisplayUnit>::ResetForTests();
    // Points at the real asset folder of the source tree, so a faulty shipped file fails here.
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    std::set<std::string> names;
    for (std::size_t slot = 0; slot < WorkshopUpgraderManager::kDisplayUnitPaths.size(); ++slot) {
        const auto unit = DisplayUnit::Load(WorkshopUpgraderManager::kDisplayUnitPaths[slot]);
        ASSERT_TRUE(unit) << slot;
        names.insert(unit->unitName);
        // At least two levels, or the unit would have nothing to sell.
        ASSERT_GE(unit->levels.size(), 2u);
        EXPECT_EQ(unit->levels.front().bonusValue, 0);
        for (std::size_t i = 1; i < unit->levels.size(); ++i) {
            EXPECT_GT(unit->levels[i].bonusValue, unit->levels[i - 1].bonusValue);
            // Looks at the level being left, since that entry holds the price. The last entry is
            // passed over, as nothing is bought from it.
            if (unit->levels[i - 1].currency == Currency::CASH) {
                EXPECT_GT(unit->levels[i - 1].cashValue, 0);
            }
        }
        EXPECT_NE(unit->popupIcon, nullptr);
    }
    // The saved level is filed under unitName, so two units with one name would share their
    // progress.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(DisplayUnit::Load(WorkshopUpgraderManager::kDisplayUnitPaths[4])->levels[0].currency, Currency::CASH)
        << "the tutorial unit is bought with money";
    // A component fresh from the engine, with none of the fixture's timings, so its own default
    // delays are what is checked.
    const auto store = Engine::GameObject::Create("Upgrader")->AddComponent<WorkshopUpgraderManager>();
    EXPECT_GT(store->_timeToShowBttns, 0.0f);
    EXPECT_GT(store->_randomBumpDelay, 0.0f);
    const auto vip = Engine::GameObject::Create("Vip")->AddComponent<Tirvane::Vip::VipManager>();
    EXPECT_GT(vip->_boostValue, 0);
    EXPECT_GT(vip->_duration, 0.0f);
    // Also drops the asset path and the assets loaded from it, so that later tests do not pick up
    // the shipped files.
    Engine::FrameLoop::ResetForTests();
    Tirvane::Ui::SettingsAssets<DisplayUnit>::ResetForTests();
    Engine::Resources::ResetForTests();
    Engine::Settings::ResetForTests();
}

} // namespace
