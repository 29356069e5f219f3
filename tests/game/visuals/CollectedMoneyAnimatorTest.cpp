/*
 * Checks the animation that sends copies of a template coin out from a start point, one after
 * another, in a burst and then on to a target where they are destroyed. The copies become children
 * of the animator's object, so searching its children finds those still alive. A small recorder on
 * the template coin notes where each copy was when it was destroyed. Timing is checked by stepping
 * frames and adding up the time they stand for.
 */
#include "game/visuals/CollectedMoneyAnimator.h"
#include "game/visuals/EasingTransition.h"
#include "game/visuals/TestMagneticMoney.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <vector>

namespace {

using Engine::Ref;
using Engine::Vector3;

// Where each copy of the coin was when it went.
class LastPosition : public Engine::Behaviour {
public:
    // Held by shared pointer so that the copies made from the template coin append to the same
    // vector the fixture reads through gone. A plain vector would give each copy its own list.
    std::shared_ptr<std::vector<Vector3>> positions = std::make_shared<std::vector<Vector3>>();
    void OnDestroy() override { positions->push_back(GetTransform()->Position()); }
};

class CollectedMoneyAnimatorTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The coin piece lives under an inactive holder, as a prefab would: it never flies itself.
        auto prefabs = Engine::GameObject::Create("prefabs");
        prefabs->SetActive(false);
        auto coin = Engine::GameObject::Create("coin");
        coin->GetTransform()->SetParent(prefabs->GetTransform());
        coin->AddComponent<Engine::Image>();
        piece = coin->AddComponent<EasingTransition>();
        gone = coin->AddComponent<LastPosition>()->positions;

        coins = Engine::GameObject::Create("coins")->AddComponent<CollectedMoneyAnimator>();
        coins->template_ = piece;
        coins->count = 4;
        coins->totalDuration = 1.0f;
        // Equal bounds fix the burst distance at exactly 2, which lets a test check its length
        // whatever the direction.
        coins->minRadius = 2.0f;
        coins->maxRadius = 2.0f;
        // A piece takes 0.5 s to burst and 0.5 s to move, so it lives for its delay plus 1 s.
        coins->radiusDuration = 0.5f;
        coins->moveDuration = 0.5f;
        target = Engine::GameObject::Create("wallet");
        target->GetTransform()->SetPosition({10.0f, 10.0f, 3.0f});
    }

    std::vector<Ref<EasingTransition>> Pieces() const { return coins->GetComponentsInChildren<EasingTransition>(true); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.05);
    }

    Ref<EasingTransition> piece;
    Ref<CollectedMoneyAnimator> coins;
    Ref<Engine::GameObject> target;
    std::shared_ptr<std::vector<Vector3>> gone;
};

TEST_F(CollectedMoneyAnimatorTest, PiecesStartSpreadOverTheTotalDurationFromAFlatStart) {
    // The negative override keeps the count of 4. The start is given a z of 7 to show that it is
    // flattened to 0, while the target keeps its z of 3.
    coins->Animate({1.0f, 2.0f, 7.0f}, *target->GetTransform(), -1);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 4u);
    // Piece i waits i * totalDuration / count, here i * 1 / 4 seconds.
    const float delays[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pieces[i]->delayToStart, delays[i]);
        EXPECT_EQ(pieces[i]->startingPos, Vector3(1.0f, 2.0f, 0.0f));
        EXPECT_EQ(pieces[i]->targetPos, Vector3(10.0f, 10.0f, 3.0f));
        EXPECT_EQ(pieces[i]->GetTransform()->Position(), Vector3(1.0f, 2.0f, 0.0f));
        // No frame has run yet, so even the piece without a delay is still hidden.
        EXPECT_FALSE(pieces[i]->GetComponent<Engine::Image>()->Enabled());
    }
}

TEST_F(CollectedMoneyAnimatorTest, OverrideCountReplacesCountOnlyWhenNotNegative) {
    struct Case {
        std::int32_t overrideCount;
        std::size_t pieces;
    };
    // Zero is a real override that yields no pieces; a negative value falls back to count.
    for (const Case& c : {Case{-1, 4u}, Case{0, 0u}, Case{2, 2u}}) {
        SCOPED_TRACE(c.overrideCount);
        coins->count = 4;
        coins->Animate({0.0f, 0.0f, 0.0f}, *target->GetTransform(), c.overrideCount);
        EXPECT_EQ(Pieces().size(), c.pieces);
        // Re-enabling clears the pieces of the run before.
        coins->SetEnabled(false);
        coins->SetEnabled(true);
        Frame();
        EXPECT_TRUE(Pieces().empty());
    }
}

TEST_F(CollectedMoneyAnimatorTest, EachPieceBurstsOutThenFliesToTheTargetAndIsGone) {
    coins->Animate({1.0f, 2.0f, 0.0f}, *target->GetTransform(), 2);
    Frame(); // the pieces start
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    const auto first = pieces[0];
    const auto second = pieces[1];
    // RadiusPos is where the burst ends, 2 units from the start and in the same z plane.
    EXPECT_NEAR(glm::length(first->RadiusPos() - Vector3(1.0f, 2.0f, 0.0f)), 2.0f, 1e-4f);
    EXPECT_EQ(first->RadiusPos().z, 0.0f);
    EXPECT_TRUE(first->GetComponent<Engine::Image>()->Enabled());
    // The second waits half of the total duration before it shows.
    EXPECT_FALSE(second->GetComponent<Engine::Image>()->Enabled());
    // These 11 frames add 0.55 s to the first one, which passes the second piece's delay of 1 * 1
    // / 2 = 0.5 s.
    Frames(11);
    EXPECT_TRUE(second->GetComponent<Engine::Image>()->Enabled());

    // Each flies for its burst and its move, then is destroyed on the target.
    float elapsed = 1.0f / 60.0f + 11 * 0.05f;
    // The reference turns false once its piece is destroyed, and that ends the loop. The 5 s limit
    // keeps a piece that stays alive from hanging the test.
    while (first && elapsed < 5.0f) {
        Frames(1);
        elapsed += 0.05f;
    }
    // The first piece has no delay and needs 0.5 + 0.5 = 1 s. The extra 0.2 s allows for phases
    // that end between frames.
    EXPECT_GE(elapsed, 1.0f);
    EXPECT_LE(elapsed, 1.2f);
    while (second && elapsed < 5.0f) {
        Frames(1);
        elapsed += 0.05f;
    }
    // The second piece adds its 0.5 s delay to the same 1 s of flight.
    EXPECT_GE(elapsed, 1.5f);
    EXPECT_LE(elapsed, 1.7f);
    ASSERT_EQ(gone->size(), 2u);
    for (const Vector3& position : *gone) EXPECT_NEAR(glm::length(position - Vector3(10.0f, 10.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

TEST_F(CollectedMoneyAnimatorTest, APieceDestroyedInFlightStopsQuietly) {
    auto magnet = Engine::GameObject::Create("button")->AddComponent<TestMagneticMoney>();
    magnet->collectedMoneyAnimator = coins;
    auto start = Engine::GameObject::Create("start");
    magnet->start = Ref<Engine::Transform>(start->GetTransform());
    magnet->end = Ref<Engine::Transform>(target->GetTransform());
    // This count is passed on as the override, so two pieces appear although the animator's own
    // count is 4.
    magnet->count = 2;
    magnet->Animate();
    // After 0.15 s the first piece is inside its 0.5 s burst and the second is still within its
    // 0.5 s delay.
    Frames(3);
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // One mid-burst, the other before its delay is over.
    Engine::Object::Destroy(Ref<Engine::Object>(pieces[0]->GetGameObject()));
    Engine::Object::Destroy(Ref<Engine::Object>(pieces[1]->GetGameObject()));
    // These 3 s outlast the 1.5 s the later piece would have needed, so any step still pending on
    // a destroyed piece would have run and shown up in the log.
    Frames(60);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

} // namespace
