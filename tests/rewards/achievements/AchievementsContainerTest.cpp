/*
 * Builds a list of achievement objects from a template and reads back what the container holds.
 * Init() asks GetAchievements for a catalogue, which a subclass here supplies from a field, and
 * then fills the container with one copy of the template per achievement. The tests call Init()
 * repeatedly on one component, since a rebuild has to clear earlier children even when the new
 * catalogue is empty or refused.
 */
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/achievements/AchievementComponent.h"
#include "rewards/achievements/AchievementsContainerComponent.h"
#include "tests/rewards/achievements/AchievementsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using RewardsTests::AchievementsFixture;
using ShopTests::Object;
using TestSupport::ErrorMessage;
using Vorbex::Services::MetaGame::Achievements::Plexa::AchievementComponent;
using Vorbex::Services::MetaGame::Achievements::Plexa::AchievementsContainerComponent;

// Hands out the catalogue it is given, or a rejection.
class ListedAchievements : public AchievementsContainerComponent {
public:
    Engine::Promise<CataloguePtr> GetAchievements() override {
        if (!catalogue) return Engine::Promise<CataloguePtr>::Rejected(std::runtime_error("no achievements"));
        return Engine::Promise<CataloguePtr>::Resolved(catalogue);
    }
    // Tests swap this between two Init() calls; null stands for a refusal.
    CataloguePtr catalogue;
};

class AchievementsContainerTest : public AchievementsFixture {
protected:
    void SetUp() override {
        AchievementsFixture::SetUp();
        container = GameObject::Create("container");
        templateObject = GameObject::Create("template");
        templateObject->AddComponent<AchievementComponent>();
        // The copies take over the template's inactive state, which the first test checks on a
        // child.
        templateObject->SetActive(false);
        list = GameObject::Create("list")->AddComponent<ListedAchievements>();
        list->AchievementsContainer = container;
        list->AchievementTemplate = templateObject;
        // The digger has no name, so an empty object must still produce an entry; its id comes
        // from the key.
        list->catalogue = AchievementsCatalogue::Create(Object(R"({"miner": {"name": "Miner"}, "digger": {}})"));
    }

    // The achievements shown, in the container's order, once the frame's destructions have happened.
    std::vector<std::string> Shown() {
        Engine::FrameLoop::Step(0.25);
        std::vector<std::string> ids;
        const Engine::Transform* transform = container->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            const auto component = transform->GetChild(i)->GetGameObject()->GetComponent<AchievementComponent>();
            // "?" marks an achievement without an id, and "-" a child without the component or
            // without an achievement, so leftovers show up in the comparison.
            ids.push_back(component && component->Achievement() ? component->Achievement()->Id.value_or("?") : "-");
        }
        return ids;
    }

    Engine::Ref<GameObject> container;
    Engine::Ref<GameObject> templateObject;
    Engine::Ref<ListedAchievements> list;
};

TEST_F(AchievementsContainerTest, BuildingTwiceShowsEachAchievementOnce) {
    ASSERT_TRUE(list->Init().IsResolved());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"miner", "digger"}));
    const auto first = container->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(first->ActiveSelf()) << "as the template";
    // Compares pointers: the component shows the catalogue's own object, not an equal copy.
    EXPECT_EQ(first->GetComponent<AchievementComponent>()->Achievement(),
              *list->catalogue->Achievements.Find("miner"));

    // If the second build did not clear the first, four children would be shown here instead of
    // two.
    ASSERT_TRUE(list->Init().IsResolved());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"miner", "digger"}));
}

TEST_F(AchievementsContainerTest, AnEmptyOrRefusedCatalogueLeavesTheContainerEmpty) {
    // The container is filled first; otherwise finding it empty later would prove nothing.
    ASSERT_TRUE(list->Init().IsResolved());
    list->catalogue = std::make_shared<AchievementsCatalogue>();
    ASSERT_TRUE(list->Init().IsResolved());
    EXPECT_TRUE(Shown().empty());

    list->catalogue = AchievementsCatalogue::Create(Object(R"({"miner": {}})"));
    ASSERT_TRUE(list->Init().IsResolved());
    list->catalogue = nullptr;
    // The rejection is passed on to the caller, and the children of the previous build are removed
    // all the same.
    auto refused = list->Init();
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(ErrorMessage(refused), "no achievements");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AchievementsContainerTest, TheTwoFailures) {
    // Init() fails on a missing template although a catalogue is available.
    list->AchievementTemplate = nullptr;
    auto noTemplate = list->Init();
    ASSERT_TRUE(noTemplate.IsRejected());
    EXPECT_EQ(ErrorMessage(noTemplate), "Achievements Template was not defined");

    // A template that exists but lacks the component gives a different message from a missing one.
    list->AchievementTemplate = GameObject::Create("bare template");
    auto noComponent = list->Init();
    ASSERT_TRUE(noComponent.IsRejected());
    EXPECT_EQ(ErrorMessage(noComponent),
              "The Achievement Template does not have a AchievementComponent script attached");
}

} // namespace
