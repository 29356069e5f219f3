/*
 * Tests the VIP progress meter: a sale adds percent points, reaching 100 sets a ready flag and
 * carries the rest over, and a panel counts the number up before it offers an ad boost or a
 * continue button. Progress and flag are static, saved state, while the panel is a coroutine on
 * the component. The tests therefore save a state, start the panel, run frames and click events in
 * turn, then compare the list of animator triggers to see which steps were taken and in what
 * order.
 */
#include "game/vip/VipManager.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/ads/GameAdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using ::testing::ElementsAre;
using Tirvane::Vip::VipManager;

// A VIP panel with one progress text, one slider and one boost button; a count-up of half a second after a
// quarter-second pause, a boost of 20.
class VipManagerTest : public GameTests::GameAdsFixture {
protected:
    void SetUp() override {
        GameAdsFixture::SetUp();
        auto object = Engine::GameObject::Create("Vip");
        vip = object->AddComponent<VipManager>();
        vip->_adsController = ads;
        vip->_boostValue = 20;
        vip->_delayBeforeSliding = 0.25f;
        vip->_duration = 0.5f;
        vip->_mainAnimator = object->AddComponent<Engine::Animator>();
        vip->_sideBarAnimator = Engine::GameObject::Create("SideBar")->AddComponent<Engine::Animator>();
        vip->_valuePerRingField = Engine::GameObject::Create("PerRing")->AddComponent<Engine::Text>();
        vip->_boostValueField = Engine::GameObject::Create("Boost")->AddComponent<Engine::Text>();
        vip->_progressField = {Engine::GameObject::Create("Progress")->AddComponent<Engine::Text>()};
        vip->_progressSlider = {Engine::GameObject::Create("Slider")->AddComponent<Engine::Slider>()};
        vip->_rwdBttns = {Engine::GameObject::Create("BoostButton")->AddComponent<Engine::Animator>()};
        vip->_buyVipBoostClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
        vip->_skipVipBoostClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
        vip->_continueClickEvent = std::make_shared<Tirvane::Ui::ClickEvent>();
    }
    // Drops the test's reference to the component before the base fixture tears down the things it
    // was wired to.
    void TearDown() override {
        vip = Engine::Ref<VipManager>();
        GameAdsFixture::TearDown();
    }

    // Both values are stored before Init, which picks them up for the display; the other order
    // would leave the component showing the old state.
    void Saved(std::int32_t progress, bool ready) {
        VipManager::SetCurrentVipProgress(progress);
        VipManager::SetIsVipReady(ready);
        vip->Init();
    }
    // Sixty frames outlast the pause and the count-up, so the panel that comes back is already
    // waiting for a click. A test can look at the offered buttons straight away.
    Engine::Coroutine Sale(std::int32_t value, bool offer_more = true) {
        auto panel = vip->StartCoroutine(vip->AddVipProgress(value, offer_more));
        Frames(60);
        return panel;
    }
    std::vector<std::string> PanelTriggers() const { return Triggers(*vip->_mainAnimator); }
    std::string Shown() const { return vip->_progressField[0]->GetText(); }

    Engine::Ref<VipManager> vip;
};

// In the first case 90 + 25 = 115, so the flag is set and 15 remains. A sale that stays below 100
// clears a flag set before: 15 + 25 = 40. Reaching 100 exactly counts as the end and leaves 0, and
// 250 passes it twice but leaves just one flag and 50.
TEST_F(VipManagerTest, AProgressSetsTheFlagExactlyWhenItReachesTheEndAndKeepsTheRest) {
    const struct {
        std::int32_t progress;
        bool ready;
        std::int32_t value;
        bool readyAfter;
        std::int32_t progressAfter;
    } cases[] = {
        {90, false, 25, true, 15},
        {15, true, 25, false, 40},  // the VIP customer's own sale
        {37, false, 63, true, 0},   // exactly the rest
        {37, false, 62, false, 99},
        {0, false, 250, true, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " + " + std::to_string(c.value));
        Saved(c.progress, c.ready);
        vip->AddProgress(c.value);
        EXPECT_EQ(VipManager::IsVipReady(), c.readyAfter);
        EXPECT_EQ(VipManager::CurrentVipProgress(), c.progressAfter);
        // The default of -1 can't equal an expected value, so a progress that was never written to
        // the save fails here.
        EXPECT_EQ(DataSave::Get<std::int32_t>(VipManager::kCurrentVipProgressKey, -1), c.progressAfter);
    }
}

TEST_F(VipManagerTest, TheCountUpWrapsPastTheEndAndAFlagSettingSaleOffersNoBoost) {
    Saved(90, false);
    // The text is refreshed by the frame update, so it needs one frame before it can be read.
    Frame();
    EXPECT_EQ(Shown(), "90%");
    auto panel = vip->StartCoroutine(vip->AddVipProgress(25, true));
    EXPECT_EQ(vip->_valuePerRingField->GetText(), "+ 25%");
    EXPECT_THAT(PanelTriggers(), ElementsAre("show"));
    Frames(10);
    EXPECT_EQ(VipManager::CurrentVipProgress(), 90) << "the pause comes before the progress";

    float highest = 0.0f;
    // Samples the shown number on every frame, because a brief 100 or more before the wrap would
    // be gone by the end.
    for (int i = 0; i < 50; ++i) {
        Frame();
        highest = std::max(highest, vip->_shownVipProgress);
    }
    EXPECT_TRUE(VipManager::IsVipReady());
    EXPECT_EQ(VipManager::CurrentVipProgress(), 15);
    EXPECT_LT(highest, 100.0f);
    // The count-up adds up fractions per frame, so the end value is compared with a tolerance.
    EXPECT_NEAR(vip->_shownVipProgress, 15.0f, 1e-3f);
    EXPECT_EQ(Shown(), "15%");
    EXPECT_NEAR(vip->_progressSlider[0]->Value(), 0.15f, 1e-5f);

    // The sale itself set the flag, so the panel skips the boost and goes to continue although
    // more was allowed.
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_continue")) << "no boost while the VIP is due";
    EXPECT_TRUE(panel.IsRunning());
    vip->_continueClickEvent->Click();
    Frames(2);
    EXPECT_FALSE(panel.IsRunning());
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_continue", "hide"));
}

TEST_F(VipManagerTest, ABoostAdAddsItsValueAfterTheSale) {
    Saved(10, false);
    auto panel = Sale(25);
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost"));
    vip->_buyVipBoostClickEvent->Click();
    Frames(2);
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 1);
    FinishRewarded(true);
    // The reward starts a second count-up, from 35 to 55, which needs its own time before the
    // continue button appears.
    Frames(60);
    EXPECT_EQ(VipManager::CurrentVipProgress(), 55);
    EXPECT_EQ(Shown(), "55%");
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost", "show_continue"));
    vip->_continueClickEvent->Click();
    Frames(2);
    EXPECT_FALSE(panel.IsRunning());
}

// Without the reward the progress stays at 10 + 25 = 35, and the panel keeps the boost step open
// instead of closing or moving on.
TEST_F(VipManagerTest, AFailedBoostWaitsForTheSkipThenForContinue) {
    Saved(10, false);
    auto panel = Sale(25);
    vip->_buyVipBoostClickEvent->Click();
    Frames(2);
    FinishRewarded(false);
    Frames(120);
    EXPECT_TRUE(panel.IsRunning());
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost"));
    // This early press is also forgotten: after the skip the panel shows continue and stays there
    // until a new click.
    vip->_continueClickEvent->Click();
    Frames(2);
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost")) << "continue is not on screen yet";

    vip->_skipVipBoostClickEvent->Click();
    Frames(2);
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost", "show_continue"));
    EXPECT_EQ(VipManager::CurrentVipProgress(), 35);
    vip->_continueClickEvent->Click();
    Frames(2);
    EXPECT_FALSE(panel.IsRunning());
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost", "show_continue", "hide"));
}

// A skip with no ad tried closes the panel directly, without the continue step that follows a
// failed ad.
TEST_F(VipManagerTest, SkippingTheBoostHidesThePanelAndAHomeBoostOffersNone) {
    Saved(10, false);
    auto panel = Sale(25);
    vip->_skipVipBoostClickEvent->Click();
    Frames(2);
    EXPECT_FALSE(panel.IsRunning());
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost", "hide"));
    EXPECT_EQ(Scripted()->Count("DisplayRewarded"), 0);

    // With the offer switched off the panel goes straight to continue, even though 35 + 20 = 55
    // leaves the flag unset.
    auto home = Sale(20, false);
    EXPECT_THAT(PanelTriggers(), ElementsAre("show", "show_boost", "hide", "show", "show_continue"));
    EXPECT_EQ(VipManager::CurrentVipProgress(), 55);
}

TEST_F(VipManagerTest, TextsSliderAndBoostButtonsEachFrame) {
    Saved(0, true);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "IsVipReady : True"));
    EXPECT_EQ(vip->_boostValueField->GetText(), "+ 20%");
    // Halves round up: 0.5 gives 1 and 12.5 gives 13, where rounding to even would give 0 and 12.
    // The slider takes the unrounded value, so it moves smoothly between whole percents.
    for (const auto& [shown, text] : {std::pair{0.5f, "1%"}, std::pair{12.5f, "13%"}, std::pair{99.4f, "99%"}}) {
        vip->_shownVipProgress = shown;
        Frame();
        EXPECT_EQ(Shown(), text);
        EXPECT_FLOAT_EQ(vip->_progressSlider[0]->Value(), shown / 100.0f);
    }
    EXPECT_TRUE(vip->_rwdBttns[0]->GetBool("available"));

    // The side bar depends on the flag at the time of the call, so after LoseVip it has to be
    // asked again before it appears.
    vip->ShowIf();
    EXPECT_FALSE(vip->_sideBarAnimator->GetBool("show")) << "no meter while the VIP customer is due";
    vip->LoseVip();
    vip->ShowIf();
    EXPECT_TRUE(vip->_sideBarAnimator->GetBool("show"));
    vip->Hide();
    EXPECT_FALSE(vip->_sideBarAnimator->GetBool("show"));
    VipManager::SetIsVipReady(false);
    vip->Init();
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "IsVipReady : False"));
}

} // namespace
