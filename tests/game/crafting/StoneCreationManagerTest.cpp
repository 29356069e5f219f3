/*
 * Checks how rocks are created and laid out for a craft, and the two saved values the manager
 * gives access to. The fixture builds a manager with six anchors in a row, and a shared helper
 * checks that a batch of rocks lies on separate anchors with a plain turn about the vertical. The
 * random tests repeat their calls over many draws and destroy each batch before the next one. The
 * other tests cover the placing of a single rock, the saved values and a base station whose
 * routine has nothing to wait for.
 */
#include "engine/math/Random.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/crafting/StoneManager.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using Tirvane::RockBehaviour;
using Tirvane::StoneCreationManager;
using RockMaterial = Tirvane::RockGenerator::RockMaterial;

class StoneCreationManagerTest : public GameTests::StationHarness {
protected:
    void SetUp() override {
        StationHarness::SetUp();
        BuildCrafting();
        manager = Engine::GameObject::Create("Crafting")->AddComponent<StoneCreationManager>();
        manager->_rockGenerator = rockGenerator;
        // The lowest and highest number of rocks; both ends can be drawn, as the seeded test
        // expects 3, 4 and 5.
        manager->_rockCount = Engine::Vector2(3.0f, 5.0f);
        for (int i = 0; i < 6; ++i) {
            auto anchor = Engine::GameObject::Create("Anchor " + std::to_string(i));
            // The x of an anchor equals its index, so a rock's position alone tells which anchor
            // it was given.
            anchor->GetTransform()->SetPosition(Engine::Vector3(static_cast<float>(i), 0.0f, 4.0f));
            manager->_diggingStoneAnchors.push_back(anchor->GetTransform());
        }
    }

    static RockMaterial MaterialOf(const Engine::Ref<Engine::GameObject>& rock) {
        return rock->GetComponent<RockBehaviour>()->CurrentRockMaterial();
    }

    // Distinct anchors, each rock lying on one, turned about the vertical only, by whole degrees from 0 to 358.
    void ExpectLaidOnAnchors(const std::vector<Engine::Ref<Engine::GameObject>>& rocks) const {
        std::set<int> anchors;
        for (const auto& rock : rocks) {
            const Engine::Vector3 at = rock->GetTransform()->Position();
            EXPECT_EQ(at.y, 0.0f);
            EXPECT_EQ(at.z, 4.0f);
            // The set drops repeats, so two rocks on one anchor would leave it smaller than the
            // list of rocks, which the last check of this helper catches.
            anchors.insert(static_cast<int>(at.x));
            const Engine::Quaternion rotation = rock->GetTransform()->Rotation();
            const Engine::Vector3 up = rotation * Engine::Vector3(0.0f, 1.0f, 0.0f);
            EXPECT_NEAR(up.y, 1.0f, 1e-5f);
            const Engine::Vector3 forward = rotation * Engine::Vector3(0.0f, 0.0f, 1.0f);
            double yaw = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
            // atan2 gives -180 to 180, so a turn of 270 arrives as -90 and is lifted back by 360.
            // The small margin keeps a zero turn that rounding made slightly negative at 0;
            // lifted, it would become 360 and break the limit of 358.
            if (yaw < -1e-3) yaw += 360.0;
            EXPECT_NEAR(yaw, std::round(yaw), 2e-3);
            EXPECT_LE(std::round(yaw), 358.0);
        }
        EXPECT_EQ(anchors.size(), rocks.size());
    }

    Engine::Ref<StoneCreationManager> manager;
};

TEST_F(StoneCreationManagerTest, RandomRocksNumberThreeToFiveOnDistinctAnchors) {
    std::set<std::size_t> counts;
    // Forty seeds give each of the three counts enough chances to turn up, and a fixed list of
    // seeds makes a failing one repeatable; the trace names it.
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        const auto rocks = manager->CreateNewRocks();
        counts.insert(rocks.size());
        ExpectLaidOnAnchors(rocks);
        for (const auto& rock : rocks) {
            EXPECT_LT(static_cast<int>(MaterialOf(rock)), Tirvane::RockGenerator::VIP_INDEX);
            Engine::Object::DestroyImmediate(rock);
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5}));
}

TEST_F(StoneCreationManagerTest, AnOrderedMaterialComesFirstAmongRandomOnes) {
    Engine::Random::InitState(7);
    for (int i = 0; i < 10; ++i) {
        const auto rocks = manager->CreateNewRocks(RockMaterial::VIP_02);
        ASSERT_GE(rocks.size(), 3u);
        ASSERT_LE(rocks.size(), 5u);
        ExpectLaidOnAnchors(rocks);
        EXPECT_EQ(MaterialOf(rocks[0]), RockMaterial::VIP_02);
        for (std::size_t r = 1; r < rocks.size(); ++r) {
            // The order covers only the first rock; the others are still drawn from the materials
            // below VIP_INDEX.
            EXPECT_LT(static_cast<int>(MaterialOf(rocks[r])), Tirvane::RockGenerator::VIP_INDEX);
        }
        for (const auto& rock : rocks) Engine::Object::DestroyImmediate(rock);
    }
}

TEST_F(StoneCreationManagerTest, SameRocksTakeTheCountGivenAndTheOrderedMaterial) {
    const auto rocks = manager->CreateNewSameRocks(RockMaterial::EMERALD, 4);
    ASSERT_EQ(rocks.size(), 4u);
    ExpectLaidOnAnchors(rocks);
    for (const auto& rock : rocks) EXPECT_EQ(MaterialOf(rock), RockMaterial::EMERALD);
    // A count of 1 lies below the range of 3 to 5 set in the fixture, so this also shows that the
    // range plays no part here.
    EXPECT_EQ(manager->CreateNewSameRocks(RockMaterial::VIP_06, 1).size(), 1u);
}

TEST_F(StoneCreationManagerTest, AnchorsAreUsedAgainOnlyOnceAllHaveBeenDrawn) {
    // Eight rocks on six anchors: the first six draws must use up all the anchors, and the other
    // two fall on anchors already taken. The batch is therefore too big for ExpectLaidOnAnchors.
    const auto rocks = manager->CreateNewSameRocks(RockMaterial::ROSE, 8);
    std::vector<int> uses(6, 0);
    for (const auto& rock : rocks) ++uses[static_cast<std::size_t>(rock->GetTransform()->Position().x)];
    for (int i = 0; i < 6; ++i) EXPECT_GE(uses[static_cast<std::size_t>(i)], 1) << i;
}

TEST_F(StoneCreationManagerTest, APlacedRockTakesTheAnchorsPositionAndLocalRotation) {
    auto parent = Engine::GameObject::Create("Turned");
    parent->GetTransform()->SetEulerAngles(Engine::Vector3(0.0f, 90.0f, 0.0f));
    auto anchor = Engine::GameObject::Create("Anchor");
    anchor->GetTransform()->SetParent(parent->GetTransform(), false);
    anchor->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 2.0f));
    anchor->GetTransform()->SetLocalEulerAngles(Engine::Vector3(0.0f, 30.0f, 0.0f));
    Engine::Ref<Engine::GameObject> slot;
    auto rock = rockGenerator->GetRockByMaterial(RockMaterial::RUBY);
    StoneCreationManager::SetRockPositionAndRotation(slot, rock, *anchor->GetTransform());
    EXPECT_EQ(slot, rock);
    const Engine::Vector3 at = rock->GetTransform()->Position();
    // The parent's quarter turn carries the local offset (0, 0, 2) to (2, 0, 0) in the world, so
    // the position is taken in world space.
    EXPECT_NEAR(at.x, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
    const Engine::Quaternion local = anchor->GetTransform()->LocalRotation();
    const Engine::Quaternion got = rock->GetTransform()->Rotation();
    // The anchor's world turn would be 90 + 30 = 120 degrees, but the rock gets the local 30. The
    // absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(local, got)), 1.0f, 1e-5f);
}

TEST_F(StoneCreationManagerTest, SavedValuesDefaultReReadAndSaveAtOnce) {
    EXPECT_EQ(manager->CurrentPlayerLevel(), 0);
    EXPECT_TRUE(StoneCreationManager::IsFirstConnection());
    manager->SetCurrentPlayerLevel(3);
    StoneCreationManager::SetIsFirstConnection(false);
    // The fallbacks differ from the values just set, so a value that had not reached the save
    // would fail here.
    EXPECT_EQ(DataSave::Get<std::int32_t>("PLAYER_LEVEL", -1), 3);
    EXPECT_FALSE(DataSave::Get<bool>("IS_FIRST_CONNECTION_EVER", true));
    // Written elsewhere: the next read sees it.
    DataSave::Set<std::int32_t>("PLAYER_LEVEL", 9);
    DataSave::Set<bool>("IS_FIRST_CONNECTION_EVER", true);
    EXPECT_EQ(manager->CurrentPlayerLevel(), 9);
    EXPECT_TRUE(StoneCreationManager::IsFirstConnection());
}

TEST_F(StoneCreationManagerTest, TheBaseStationEndsAtOnce) {
    auto station = Engine::GameObject::Create("Station")->AddComponent<Tirvane::StoneManager>();
    station->Init({manager->GetGameObject()});
    station->ResetManager();
    const Engine::Routine routine = station->StartStuff();
    station->StartCoroutine(routine);
    // No frame is stepped between the start and this check: starting the routine has to be enough
    // to finish it.
    EXPECT_TRUE(routine.IsDone());
}

} // namespace
