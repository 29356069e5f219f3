/*
 * Checks that a button can be clicked just while a rewarded ad is ready: a load without error
 * unlocks it, a failed load or a press locks it. Load events are raised on the scripted provider
 * and reach the lock through the facade, so the facade is initialised before the component is
 * added.
 */
#include "monetization/ads/RewardedButtonLock.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gtest/gtest.h>

namespace MonetizationTests {
namespace {

using Vorbex::Tools::UI::RewardedButtonLock;

class RewardedButtonLockTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        UseScriptedProvider();
        ASSERT_EQ(Outcome(InitAll()), "true");
        object = Engine::GameObject::Create("RewardedButton");
        button = object->AddComponent<Engine::Button>();
        // As set in the scene.
        button->SetInteractable(false);
        lock = object->AddComponent<RewardedButtonLock>();
    }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<RewardedButtonLock> lock;
};

TEST_F(RewardedButtonLockTest, ClickableWhileARewardedAdIsReadyAndLockedByAClick) {
    EXPECT_EQ(lock->_button, button);
    Frame();
    EXPECT_FALSE(button->Interactable());

    Scripted()->RewardedLoaded().Raise(std::string());
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(button->Press());
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(button->Press());
}

TEST_F(RewardedButtonLockTest, AFailedLoadLeavesItUnclickable) {
    // Unlocked by hand first, since the button starts locked and the failed load would otherwise
    // have nothing to change.
    button->SetInteractable(true);
    Scripted()->RewardedLoaded().Raise(std::string("no fill"));
    EXPECT_FALSE(button->Interactable());
}

TEST_F(RewardedButtonLockTest, SilentOnceDestroyed) {
    auto facade = Facade();
    // Kept as a baseline because the event may have other listeners; just the one of the lock has
    // to go.
    const std::size_t withLock = facade->RewardedLoaded.Count();
    Engine::Object::Destroy(object);
    // The destruction takes effect with the frame, after which the reference compares equal to
    // null.
    Frame();
    ASSERT_EQ(lock, nullptr);
    EXPECT_EQ(facade->RewardedLoaded.Count(), withLock - 1);
    EXPECT_EQ(facade->RewardedStarted.Count(), 0u);
    // Nothing left to reach the destroyed button (the sanitizers would see it).
    Scripted()->RewardedLoaded().Raise(std::string());
    Scripted()->RewardedStarted().Raise();
}

TEST_F(RewardedButtonLockTest, AnInstantiatedCopyListensForItself) {
    auto copy = Engine::Object::Instantiate(object);
    auto copiedButton = copy->GetComponent<Engine::Button>();
    ASSERT_NE(copy->GetComponent<RewardedButtonLock>(), nullptr);
    // The copy has to point at its own button, not at the one of the original.
    EXPECT_EQ(copy->GetComponent<RewardedButtonLock>()->_button, copiedButton);
    // With the original gone, only a subscription made by the copy itself can unlock the copied
    // button.
    Engine::Object::Destroy(object);
    Frame();

    Scripted()->RewardedLoaded().Raise(std::string());
    EXPECT_TRUE(copiedButton->Interactable());
    EXPECT_TRUE(copiedButton->Press());
    EXPECT_FALSE(copiedButton->Interactable());
}

} // namespace
} // namespace MonetizationTests
