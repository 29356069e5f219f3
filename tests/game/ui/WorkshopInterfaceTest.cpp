/*
 * Drives three parts of the workshop interface through simulated frames and pointer input: the
 * tutorial hands and bars, the order tooltip, and the level-up popup. The fixtures build the scene
 * objects in code and wire them into the components' fields, then tests call the public methods
 * and read back active flags, animator calls, texts and sprite names. Sprites are named after
 * their table position, so a wrong lookup shows up as a wrong name. Time passes only when a test
 * runs frames.
 */
#include "game/ui/TooltipController.h"
#include "game/ui/UiManager.h"

#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameTests {
namespace {

using Tirvane::RingGenerator;
using Tirvane::RockGenerator;
using Tirvane::Ringbook::RingOrderManager;
using Tirvane::Utils::NamedSprite;
using Tirvane::Utils::NamedSprites;

std::string SpriteName(const Engine::Ref<Engine::Image>& image) {
    const auto& sprite = image->GetSprite();
    return sprite ? sprite->Name() : "<none>";
}

class UiManagerTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        ui = Engine::GameObject::Create("Ui")->AddComponent<Tirvane::Ui::UiManager>();
        for (int i = 0; i < 3; ++i) {
            auto hand = Engine::GameObject::Create("Hand " + std::to_string(i));
            ui->_tutoAnimators.push_back(hand->AddComponent<Engine::Animator>());
            hand->SetActive(false);
        }
        // Frames last 0.1 s, so this limit falls between the tenth frame (1.0 s) and the eleventh
        // (1.1 s). A limit of exactly 1.0 would leave the result to floating-point rounding.
        ui->_timeToShowTuto = 1.05f;
    }
    // Snapshot of which hands are active, in list order, so one comparison also catches a second
    // hand left on by mistake.
    std::vector<bool> Hands() const {
        std::vector<bool> shown;
        for (const auto& hand : ui->_tutoAnimators) shown.push_back(hand->GetGameObject()->ActiveSelf());
        return shown;
    }
    void EndCraft() { ui->ShowEndGame(); }

    Engine::Ref<Tirvane::Ui::UiManager> ui;
};

TEST_F(UiManagerTest, FirstCraftShowsEachHandAtOnce) {
    ui->StartCrafting();
    ui->ShowTuto(0);
    EXPECT_EQ(Hands(), (std::vector<bool>{true, false, false}));
    ui->ShowTuto(1);
    EXPECT_EQ(Hands(), (std::vector<bool>{false, true, false}));
    Engine::Input::PressPointer({10.0f, 10.0f});
    Frame();
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, false})) << "holding the pointer hides the hand";
}

TEST_F(UiManagerTest, LaterCraftsShowAHandOnlyAfterIdleTimeThenAtOnce) {
    ui->StartCrafting();
    ui->ShowTuto(0);
    // Ending the craft is what makes the next one a later craft; hiding the hand then gives the
    // second half a blank start.
    EndCraft();
    ui->HideTuto();

    ui->StartCrafting();
    ui->ShowTuto(1);
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, false}));
    // Held for longer than the idle time: the watch keeps restarting.
    Engine::Input::PressPointer({10.0f, 10.0f});
    // Fifteen frames are 1.5 s, well past the 1.05 s limit, so a watch that ignored the pointer
    // would have shown the hand by now.
    Frames(15);
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, false}));
    Engine::Input::ReleasePointer();
    Frames(9); // the last held frame counts too: 1.0 s
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, false}));
    // The eleventh counted frame brings the idle time to 1.1 s, which passes the limit.
    Frame();
    EXPECT_EQ(Hands(), (std::vector<bool>{false, true, false}));
    ui->ShowTuto(2);
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, true})) << "the rest of the craft shows hands at once";

    EndCraft();
    ui->HideTuto();
    // Three seconds without a touch, nearly three times the limit, so a watch still running would
    // have shown a hand.
    Frames(30);
    EXPECT_EQ(Hands(), (std::vector<bool>{false, false, false})) << "no watch outside crafting";
}

TEST_F(UiManagerTest, BarsAndBackground) {
    ui->_xpBarAnimator = Engine::GameObject::Create("Bars")->AddComponent<Engine::Animator>();
    ui->_bgAnimator = Engine::GameObject::Create("Bg")->AddComponent<Engine::Animator>();
    ui->SellRing();
    EXPECT_TRUE(ui->_xpBarAnimator->GetBool("show_xp"));
    EXPECT_TRUE(ui->_xpBarAnimator->GetBool("show_money"));
    ui->CloseStore();
    EXPECT_FALSE(ui->_xpBarAnimator->GetBool("show_xp"));
    EXPECT_FALSE(ui->_xpBarAnimator->GetBool("show_money"));
    ui->ToggleNextBg();
    EXPECT_TRUE(ui->_bgAnimator->IsTriggerSet("next"));
}

// A tooltip over the order tables: gems "gem <cut>-<material>", jewels "jewel <shape>-<metal>", and the order
// manager's own pictures.
class TooltipTest : public WorkshopFixture {
protected:
    // Fills the tables at full size, 7 cuts by 13 materials and 8 shapes by 4 metals, so that an
    // order's indices stay in range. The tooltip gets both the book and the order manager, because
    // its pictures come from either one.
    void SetUp() override {
        WorkshopFixture::SetUp();
        auto book = Engine::GameObject::Create("Book")->AddComponent<Tirvane::Ringbook::RingbookManager>();
        for (int cut = 0; cut < 7; ++cut) {
            Tirvane::Ringbook::RingbookManager::GemSprite row;
            for (int material = 0; material < 13; ++material)
                row.sprites.push_back(NamedSprite("gem " + std::to_string(cut) + "-" + std::to_string(material)));
            book->_gemSprites.push_back(row);
        }
        for (int shape = 0; shape < 8; ++shape) {
            Tirvane::Ringbook::RingbookManager::RingSprite row;
            for (int metal = 0; metal < 4; ++metal)
                row.sprites.push_back(NamedSprite("jewel " + std::to_string(shape) + "-" + std::to_string(metal)));
            book->_ringSprites.push_back(row);
        }
        auto orders = Engine::GameObject::Create("Orders")->AddComponent<RingOrderManager>();
        orders->_toFindRockSprites = NamedSprites(Labels("raw", 13));
        orders->_toCutRockPatternSprites = NamedSprites(Labels("pattern", 7));
        orders->_ringColorSprites = NamedSprites(Labels("ingot", 4));
        // The order manager takes the book's jewel rows, so a shape and metal pair gives the same
        // picture name from both sources.
        orders->_ringSprites = book->_ringSprites;

        auto object = Engine::GameObject::Create("Tooltip");
        tip = object->AddComponent<Tirvane::Ui::TooltipController>();
        tip->_ringbookManager = book;
        tip->_ringOrderManager = orders;
        tip->_mainAnimator = object->AddComponent<Engine::Animator>();
        auto tipText = Engine::GameObject::Create("Tip");
        tipText->AddComponent<Engine::Text>();
        tip->_tipField = tipText->AddComponent<Platform::Localisation::LocalisedText>();
        for (int i = 0; i < 6; ++i) tip->_phases.push_back(Engine::GameObject::Create("Phase " + std::to_string(i)));
        for (int i = 0; i < 2; ++i) tip->_jewelTypeHolders.push_back(Engine::GameObject::Create("Holder"));
        // Makes a new object per call, so no two picture slots share an image and each must be
        // filled by itself.
        const auto image = [] { return Engine::GameObject::Create("Image")->AddComponent<Engine::Image>(); };
        tip->_rawRockImgs = {image(), image()};
        tip->_finalRingRocks = {image()};
        tip->_finalRingRings = {image(), image()};
        tip->_rockPatternImg = image();
        tip->_sharpenedRockImg = image();
        tip->_ingotsImg = image();
        tip->_ringShapeImg = image();
    }

    Engine::Ref<Tirvane::Ui::TooltipController> tip;
};

TEST_F(TooltipTest, ShownAtAPhaseAndGoneAtTheFirstTouch) {
    tip->Show("Cut the shape", 1);
    EXPECT_TRUE(tip->_mainAnimator->IsTriggerSet(Tirvane::Ui::TooltipController::ShowTrigger));
    EXPECT_EQ(tip->_tipField->Term(), "Cut the shape");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tip->_phases[static_cast<std::size_t>(i)]->ActiveSelf(), i == 1) << i;
    // Two seconds without input: the tooltip has no timeout of its own.
    Frames(20);
    EXPECT_TRUE(tip->_shown) << "it waits for a touch";

    Engine::Input::PressPointer({5.0f, 5.0f});
    Frame();
    EXPECT_FALSE(tip->_shown);
    // The last animator call shows how it leaves: a cross-fade to "idle" with value 0.1, not a
    // second trigger.
    const auto& call = tip->_mainAnimator->Calls().back();
    EXPECT_EQ(call.kind, Engine::AnimatorCall::Kind::CrossFade);
    EXPECT_EQ(call.name, "idle");
    EXPECT_FLOAT_EQ(call.value, 0.1f);

    // Shown while the pointer is held: the release takes it away.
    tip->Show("Polish the gem", 2);
    // The pointer is still down from the press above, so here the change that closes the tooltip
    // is the release.
    Engine::Input::ReleasePointer();
    Frame();
    EXPECT_FALSE(tip->_shown);
}

// The gem table is indexed by cut, then material, and the jewel table by shape, then metal. OVAL
// is 4 and RUBY is 5, so the gem is "gem 4-5"; shape 5 in metal 2 is "jewel 5-2". Swapped indices
// would give another name.
TEST_F(TooltipTest, OrderSummary) {
    RingOrderManager::AvailableRingInfo order;
    order.rockMaterial = RockGenerator::RockMaterial::RUBY;
    order.gemType = RockGenerator::GemType::OVAL;
    order.ringShape = 5;
    order.ringMaterial = 2;
    order.jewelType = RingGenerator::GetJewelTypeByShapeIndex(5);
    tip->SetRingInfo(order);
    for (const auto& image : tip->_rawRockImgs) EXPECT_EQ(SpriteName(image), "raw 5");
    // Exactly one holder may be on; shape 5 belongs to the jewel type of the second.
    EXPECT_FALSE(tip->_jewelTypeHolders[0]->ActiveSelf());
    EXPECT_TRUE(tip->_jewelTypeHolders[1]->ActiveSelf());
    EXPECT_EQ(SpriteName(tip->_finalRingRocks[0]), "gem 4-5");
    EXPECT_EQ(SpriteName(tip->_sharpenedRockImg), "gem 4-5");
    for (const auto& image : tip->_finalRingRings) EXPECT_EQ(SpriteName(image), "jewel 5-2");
    EXPECT_EQ(SpriteName(tip->_rockPatternImg), "pattern 4");
    EXPECT_EQ(SpriteName(tip->_ingotsImg), "ingot 2");
    EXPECT_EQ(SpriteName(tip->_ringShapeImg), "jewel 5-2");
}

class PopupTest : public WorkshopFixture {};

TEST_F(PopupTest, LevelUpWithoutANameShowsItEmptyAndWaitsForClose) {
    Platform::Localisation::Localisation::ResetForTests();
    BuildWallet({0}, {0}, {0});
    // A leftover name from an earlier unlock, so the empty text expected below proves that Open
    // overwrites it.
    unlockNameText->SetText("Gem shape name/gem 1");
    auto routine = levelUp->Open(4, NamedSprite("metal 1"), "");
    // Checked before the routine is started: Open fills the popup at once, and the routine it
    // returns only waits for the close.
    EXPECT_TRUE(levelUp->IsOpen);
    EXPECT_TRUE(levelUp->_mainAnimator->IsTriggerSet("open"));
    EXPECT_EQ(levelUp->_currentLevel->GetText(), "4");
    // The popup is given one level and derives the other: 4 leads to 5.
    EXPECT_EQ(levelUp->_nextLevel->GetText(), "5");
    EXPECT_EQ(levelUp->_newUnlockImg->GetSprite()->Name(), "metal 1");
    EXPECT_EQ(unlockNameText->GetText(), "");
    levelUp->StartCoroutine(routine);
    Frames(3);
    EXPECT_FALSE(routine.IsDone());
    levelUp->Close();
    EXPECT_TRUE(levelUp->_mainAnimator->IsTriggerSet("close"));
    // Close only signals; the waiting routine notices on the following frame.
    Frame();
    EXPECT_TRUE(routine.IsDone());
}

} // namespace
} // namespace GameTests
