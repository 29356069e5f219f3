/*
 * Drives the digging station frame by frame and checks what pointer input, physics steps and the
 * station's coroutine do to heaps, rocks, effects and haptics. The fixture builds the scene with a
 * tip; a test then places rocks, starts the station with Begin, feeds it presses, moves and
 * releases, and steps frames. Scripted cases check which rock is found and at which frame, while
 * the other tests follow one block, the pickaxe or the found rock. The bridge and the haptic
 * handler keep static state, so both are reset around each test.
 */
#include "engine/animation/Animator.h"
#include "engine/math/MathFunctions.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DiggingScene.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/ui/TooltipController.h"
#include "platform/android/JavaBridge.h"
#include "platform/localisation/LocalisedText.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Tirvane::Digging::CuttableRockBehaviour;
using Tirvane::Digging::DiggingScene;
using Material = Tirvane::RockBehaviour::RockMaterial;
using Bridge = Platform::Android::JavaBridge;

// Tolerance for values set or computed in a few operations; those built up over many frames are
// compared with the wider 1e-3.
constexpr float kEps = 1e-4f;

// The digging area built as the game builds it, a station tip, and rocks laid where a test wants them.
class DiggingTest : public GameTests::StationHarness {
protected:
    void SetUp() override {
        StationHarness::SetUp();
        // Bridge records outlive a test, so without this reset HapticSetUps() could count calls
        // made by an earlier one.
        Bridge::ResetForTests();
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::ResetForTests();
        BuildCrafting();
        scene = DiggingScene::Build(templates);
        manager = scene.manager;

        auto tip = GameObject::Create("Tip");
        tooltip = tip->AddComponent<Tirvane::Ui::TooltipController>();
        tooltip->_mainAnimator = tip->AddComponent<Engine::Animator>();
        tooltip->_tipField = tip->AddComponent<Platform::Localisation::LocalisedText>();
        tooltip->_phases = {GameObject::Create("Phase 0"), GameObject::Create("Phase 1")};
        // Phase 0 starts hidden, so the later check that it is active shows that the station
        // switched it on.
        tooltip->_phases[0]->SetActive(false);
        manager->_tooltipController = tooltip;
    }
    void TearDown() override {
        Bridge::ResetForTests();
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::ResetForTests();
        StationHarness::TearDown();
    }

public:
    Vector3 Anchor(int i) const { return scene.rockAnchors[static_cast<std::size_t>(i)]->Position(); }
    // Where the pointer touches the dirt over block `block` of the heap on anchor `anchor`.
    Vector3 Over(int anchor, int block) const {
        // The block's centre gives x and y, while z moves to the front of the dirt, where the ray
        // is expected to hit. Blocks count from 0 to 3, and block 3 is the upper right one.
        Vector3 at = DiggingScene::BlockCentres(Anchor(anchor))[static_cast<std::size_t>(block)];
        at.z = DiggingScene::kSurfaceFront;
        return at;
    }
    // Off the dirt: the ray meets nothing of the "Dirt" layer.
    static Vector3 OffTheDirt() { return Vector3(0.0f, 4.0f, DiggingScene::kSurfaceFront); }
    // On the upper right block only.
    Vector3 Corner(int anchor) const { return Anchor(anchor) + Vector3(0.6f, 0.6f, 0.0f); }

protected:
    // Place rocks before Init or Begin. The heaps do not follow the rocks, so a rock is covered by
    // whatever blocks happen to overlap its position.
    Ref<GameObject> RockAt(const Vector3& at, Material material = Material::AMETHYST) {
        auto rock = rockGenerator->GetRockByMaterial(material);
        rock->GetTransform()->SetPosition(at);
        return rock;
    }
    // Looks the block up by child index in the heaps of the latest Init. A test that follows one
    // block keeps the returned reference instead of asking again once children may have been
    // destroyed.
    Ref<GameObject> Block(int heap, int block) const {
        return Ref<GameObject>(manager->_dirtInsts[static_cast<std::size_t>(heap)]->GetTransform()
                                   ->GetChild(static_cast<std::size_t>(block))->GetGameObject());
    }
    static Ref<CuttableRockBehaviour> Cover(const Ref<GameObject>& rock) {
        return rock->GetComponent<CuttableRockBehaviour>();
    }
    static bool Lists(const Ref<GameObject>& rock, const Ref<GameObject>& block) {
        const auto& blocks = Cover(rock)->dirtBlocks;
        return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
    }
    // A dug block first loses its trigger flag and is destroyed later, after shrinking; both
    // states count as dug. The null test comes first because a destroyed block has no collider to
    // ask.
    static bool Dug(const Ref<GameObject>& block) {
        return !block || !block->GetComponent<Engine::MeshCollider>()->IsTrigger();
    }

    // Init comes first because the coroutine works on the heaps and rocks it lays out. The routine
    // is kept so that tests can ask whether the station has ended. The tip is checked straight
    // after this call, so it must be set without a frame being stepped.
    void Begin(const std::vector<Ref<GameObject>>& rocks) {
        manager->Init(rocks);
        routine = manager->StartStuff();
        manager->StartCoroutine(routine);
    }
    // Steps until a rock is found; the number of frames stepped, or nothing.
    std::optional<int> FramesUntilFound(int maxFrames = 120) {
        // Counting from 1 makes the result the number of frames stepped, so a find in the first
        // frame gives 1. The limit turns a rock that is never found into an empty result instead
        // of an endless loop.
        for (int i = 1; i <= maxFrames; ++i) {
            StepFrame();
            if (manager->DiscoveredObject) return i;
        }
        return std::nullopt;
    }
    // Counts reads of the current activity, which the haptic class makes once when it sets itself
    // up. It shows that haptics were used, not how often.
    std::size_t HapticSetUps() const {
        return Bridge::Count(Bridge::Record::Kind::StaticField, Bridge::kPlayerClass, Bridge::kCurrentActivityField);
    }
    bool Digging() const { return manager->_pickaxeAnimator->GetBool("digging"); }

    DiggingScene scene;
    Ref<Tirvane::Digging::DiggingManager> manager;
    Ref<Tirvane::Ui::TooltipController> tooltip;
    Engine::Routine routine;
};

TEST_F(DiggingTest, InitLaysFreshHeapsThatFillEachRocksListAtTheNextStep) {
    const auto a = RockAt(Anchor(0));
    const auto b = RockAt(Anchor(1));
    // This rock shares heap 0 with the first one but reaches under block 3 alone, so its list must
    // hold one block while the first rock's holds four.
    const auto corner = RockAt(Corner(0));
    manager->Init({a, b, corner});
    ASSERT_EQ(manager->_dirtInsts.size(), 3u);
    for (const auto& heap : manager->_dirtInsts) {
        EXPECT_TRUE(heap->ActiveSelf());
        EXPECT_EQ(heap->GetTransform()->Parent(), scene.root->GetTransform());
        const auto bodies = heap->GetComponentsInChildren<Engine::Rigidbody>();
        ASSERT_EQ(bodies.size(), 4u);
        for (const auto& body : bodies) EXPECT_FLOAT_EQ(body->Mass(), manager->_dirtMass);
    }
    // The heaps in _dirts are the sources of the copies and must stay inactive while the copies
    // are dug.
    for (const auto& heap : manager->_dirts) EXPECT_FALSE(heap->ActiveSelf());
    EXPECT_NEAR(manager->_dirtInsts[1]->GetTransform()->Position().x, Anchor(1).x, kEps);
    // Two frames of 1/60 s hold one physics step.
    StepFrames(2);
    const auto blocksOf = [&](int heap) {
        std::vector<Ref<GameObject>> blocks;
        for (int i = 0; i < 4; ++i) blocks.push_back(Block(heap, i));
        return blocks;
    };
    // The order of contacts within a step is not fixed by this test, so both lists are sorted by
    // address before comparing. A block listed twice would still fail.
    const auto sorted = [](std::vector<Ref<GameObject>> list) {
        std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.Get() < y.Get(); });
        return list;
    };
    EXPECT_EQ(sorted(Cover(a)->dirtBlocks), sorted(blocksOf(0)));
    EXPECT_EQ(sorted(Cover(b)->dirtBlocks), sorted(blocksOf(1)));
    EXPECT_EQ(Cover(corner)->dirtBlocks, std::vector<Ref<GameObject>>{Block(0, 3)});

    // The brush resting on a block has it listed; the next craft's Init forgets it and the old heaps.
    manager->_hitPoint->SetPosition(Over(2, 0));
    StepFrames(2);
    ASSERT_FALSE(manager->_brushBehaviour->_collisionList.empty());
    const auto oldHeap = manager->_dirtInsts[0];
    const auto fresh = RockAt(Anchor(0));
    manager->Init({fresh});
    EXPECT_TRUE(manager->_brushBehaviour->_collisionList.empty());
    // One rock was passed this time and there are still three heaps: their number does not depend
    // on the rocks.
    EXPECT_EQ(manager->_dirtInsts.size(), 3u);
    EXPECT_NE(manager->_dirtInsts[0], oldHeap);
    StepFrames(2);
    EXPECT_FALSE(oldHeap);
    // Only the new heap's blocks, none of the destroyed ones.
    EXPECT_EQ(sorted(Cover(fresh)->dirtBlocks), sorted(blocksOf(0)));
}

// One pointer action followed by a number of frames. The action is applied before the first of
// them. Press and Move call `at`, so they need it; Release and Hold may leave it null.
struct ScriptStep {
    enum Kind { Press, Move, Release, Hold } kind;
    // A function instead of a value, because the case tables are built before a fixture, and so
    // its anchors, exists.
    Vector3 (*at)(const DiggingTest&) = nullptr;
    int frames = 1;
};

struct DigCase;
// gtest finds this by argument-dependent lookup and prints the case's name; without it a failure
// would show the parameter as raw bytes.
void PrintTo(const DigCase& c, std::ostream* os);

struct DigCase {
    const char* name;
    // Rock positions, in the order given to Init.
    std::vector<Vector3 (*)(const DiggingTest&)> rocks;
    std::vector<ScriptStep> script;
    // Index into `rocks` of the rock that must be found.
    int found;
    // The frame that ends with the discovery, counting the first step after Begin as 1.
    int frame;
};

void PrintTo(const DigCase& c, std::ostream* os) { *os << c.name; }

// The position functions are static and public because the tables outside the class take their
// addresses. They reach the fixture through a DiggingTest reference, which works just because
// Anchor, Over and Corner are public there: a derived class may not use protected members through
// a base reference.
class DigScriptTest : public DiggingTest, public ::testing::WithParamInterface<DigCase> {
public:
    static Vector3 A(const DiggingTest& t) { return t.Anchor(0); }
    static Vector3 NearA(const DiggingTest& t) { return t.Anchor(0) + Vector3(0.05f, 0.0f, 0.0f); }
    static Vector3 B(const DiggingTest& t) { return t.Anchor(1); }
    static Vector3 Bare(const DiggingTest&) { return Vector3(0.0f, -4.0f, 0.0f); }
    static Vector3 CornerA(const DiggingTest& t) { return t.Corner(0); }
    template <int N>
    static Vector3 OverA(const DiggingTest& t) { return t.Over(0, N); }
    static Vector3 Off(const DiggingTest&) { return OffTheDirt(); }
};

TEST_P(DigScriptTest, FindsTheRockAtTheFrame) {
    const DigCase& c = GetParam();
    std::vector<Ref<GameObject>> rocks;
    for (auto at : c.rocks) rocks.push_back(RockAt(at(*this)));
    Begin(rocks);
    int frame = 0;
    std::optional<int> foundAt;
    const auto step = [&] {
        StepFrame();
        ++frame;
        // Keeps the first frame with a discovery. The script still runs to its end, so the check
        // after it also shows that further digging does not replace the found rock.
        if (!foundAt && manager->DiscoveredObject) foundAt = frame;
    };
    for (const ScriptStep& s : c.script) {
        if (s.kind == ScriptStep::Press) PressAt(s.at(*this));
        if (s.kind == ScriptStep::Move) MoveTo(s.at(*this));
        if (s.kind == ScriptStep::Release) Release();
        for (int i = 0; i < s.frames; ++i) step();
    }
    ASSERT_TRUE(foundAt.has_value());
    EXPECT_EQ(manager->DiscoveredObject, rocks[static_cast<std::size_t>(c.found)]);
    EXPECT_EQ(*foundAt, c.frame);
}

// Pressed and held over each block of rock A's heap in turn.
const std::vector<ScriptStep> kDigHeapA = {{ScriptStep::Press, DigScriptTest::OverA<0>, 4},
                                           {ScriptStep::Move, DigScriptTest::OverA<1>, 4},
                                           {ScriptStep::Move, DigScriptTest::OverA<2>, 4},
                                           {ScriptStep::Move, DigScriptTest::OverA<3>, 4}};

// kDigHeapA gives each block four frames, so block 3 is reached at frame 13 and the rock is free
// at 14, the second frame over it. A first block takes until frame 3, since the press frame does
// not yet move the pickaxe. The bare rock has an empty list from the start but is still found at
// frame 3, when a block is dug. In the last case the pointer leaves after frame 2, yet the block
// already touched is thrown at frame 3.
INSTANTIATE_TEST_SUITE_P(
    Digging, DigScriptTest,
    ::testing::Values(
        DigCase{"HoldOverAsHeapUntilItsBlocksAreGone",
                {DigScriptTest::A, DigScriptTest::B},
                kDigHeapA,
                0, 14},
        DigCase{"OneStepUncoversTwoRocksAndTheEarlierInTheArrayIsFound",
                {DigScriptTest::NearA, DigScriptTest::A},
                kDigHeapA,
                0, 14},
        DigCase{"ARockNoBlockCoversIsFoundAtTheFirstDugBlock",
                {DigScriptTest::A, DigScriptTest::Bare},
                {{ScriptStep::Press, DigScriptTest::OverA<0>, 6}},
                1, 3},
        DigCase{"HeldFramesWhoseRayMissesTheDirtStillThrowTheTouchedBlocks",
                {DigScriptTest::CornerA},
                {{ScriptStep::Press, DigScriptTest::OverA<3>, 2},
                 {ScriptStep::Move, DigScriptTest::Off, 6}},
                0, 3}),
    [](const ::testing::TestParamInfo<DigCase>& info) { return std::string(info.param.name); });

TEST_F(DiggingTest, ADugBlockLeavesEveryListFliesUpAndShrinksAway) {
    // Without gravity the velocity read below comes from the impulse alone.
    Engine::Physics::SetGravity(Vector3(0.0f));
    const auto a = RockAt(Anchor(0));
    // Both under the whole heap, so one block leaves both covered.
    const auto near = RockAt(Anchor(0) + Vector3(0.05f, 0.0f, 0.0f));
    Begin({a, near});
    StepFrames(2);
    const auto block = Block(0, 3);
    const Vector3 scale = block->GetTransform()->LocalScale();
    ASSERT_TRUE(Lists(a, block));
    ASSERT_TRUE(Lists(near, block));

    PressAt(Over(0, 3));
    int frames = 0;
    // Ends on the dig frame itself, from which the shrinking is timed below.
    while (!Dug(block) && frames < 10) {
        StepFrame();
        ++frames;
    }
    ASSERT_TRUE(Dug(block));
    EXPECT_FALSE(Lists(a, block));
    EXPECT_FALSE(Lists(near, block));
    EXPECT_EQ(Cover(a)->dirtBlocks.size(), 3u);
    const auto body = block->GetComponent<Engine::Rigidbody>();
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(body->IsKinematic());
    // Block 2 was not touched, so it must stay at rest: a dig throws the touched blocks and not
    // the whole heap.
    EXPECT_FALSE(Block(0, 2)->GetComponent<Engine::Rigidbody>()->UseGravity());

    // The impulse lands at the next physics step.
    StepFrames(2);
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(v.x, 0.0f, kEps);
    // An impulse changes velocity by its size divided by the mass, and Init gave each block the
    // mass _dirtMass.
    EXPECT_NEAR(v.y, manager->_impulseForce / manager->_dirtMass, kEps);
    EXPECT_NEAR(v.z, 0.0f, kEps);

    // Twelve frames of 1/60 s in all, from the dig frame, are half of the 0.4 s.
    StepFrames(9);
    EXPECT_NEAR(block->GetTransform()->LocalScale().x, scale.x * 0.5f, 1e-3f);
    EXPECT_NEAR(block->GetTransform()->LocalScale().y, scale.y * 0.5f, 1e-3f);
    // This makes 22 frames, or about 0.37 s, so the block still exists. Five more make 27, or 0.45
    // s, which is past the end of the shrinking.
    StepFrames(10);
    EXPECT_TRUE(block);
    StepFrames(5);
    EXPECT_FALSE(block);
}

TEST_F(DiggingTest, PointerDownPlaysDustHeldDigsAtTheRayHitUpStopsEverything) {
    // The rock lies under heap 0 while the pointer works over heap 1, so no discovery interrupts
    // the digging.
    Begin({RockAt(Anchor(0))});
    StepFrames(2);
    const auto fx = manager->_digFx;
    const Vector3 start = manager->_hitPoint->Position();

    PressAt(Over(1, 0));
    StepFrame();
    EXPECT_TRUE(fx->IsPlaying());
    ASSERT_EQ(fx->Calls().size(), 1u);
    EXPECT_EQ(fx->Calls()[0].kind, Engine::ParticleSystemCall::Kind::Play);
    // The press frame just starts the dust; the pickaxe flag and position change in the next
    // frame, while the button is held.
    EXPECT_FALSE(Digging());
    EXPECT_NEAR(manager->_hitPoint->Position().y, start.y, kEps);

    StepFrame();
    EXPECT_TRUE(Digging());
    const Vector3 hit = manager->_hitPoint->Position();
    EXPECT_NEAR(hit.x, Over(1, 0).x, kEps);
    EXPECT_NEAR(hit.y, Over(1, 0).y, kEps);
    EXPECT_NEAR(hit.z, DiggingScene::kSurfaceFront, kEps);
    EXPECT_EQ(fx->Calls().size(), 1u);

    // The block the pickaxe reaches as the pointer goes up is dropped from the list, not dug.
    Release();
    StepFrame();
    EXPECT_FALSE(Digging());
    EXPECT_TRUE(manager->_brushBehaviour->_collisionList.empty());
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->HasParticles());
    // Stop ends the emission and Clear removes the particles still alive, which is why none are
    // left in the same frame.
    ASSERT_EQ(fx->Calls().size(), 3u);
    EXPECT_EQ(fx->Calls()[1].kind, Engine::ParticleSystemCall::Kind::Stop);
    EXPECT_EQ(fx->Calls()[2].kind, Engine::ParticleSystemCall::Kind::Clear);
    // Gives a contact wrongly kept after the release time to dig the block.
    StepFrames(3);
    EXPECT_FALSE(Dug(Block(1, 0)));
}

TEST_F(DiggingTest, ShowingRaisesTheFoundRockAloneWithTheEffectsTimeLine) {
    const auto a = RockAt(Anchor(0), Material::RUBY);
    const auto b = RockAt(Anchor(1));
    // The one emerald among the rocks, so the material check at the end cannot pass with another
    // rock.
    const auto corner = RockAt(Corner(2), Material::EMERALD);
    Begin({a, b, corner});
    EXPECT_EQ(tooltip->_tipField->Term(), "Find this gem");
    EXPECT_TRUE(tooltip->_phases[0]->ActiveSelf());
    EXPECT_FALSE(tooltip->_phases[1]->ActiveSelf());

    // Block 3 alone covers this rock, so a single dug block frees it while the rocks on anchors 0
    // and 1 stay covered.
    PressAt(Over(2, 3));
    ASSERT_TRUE(FramesUntilFound().has_value());
    ASSERT_EQ(manager->DiscoveredObject, corner);
    const auto fx = manager->_foundRockFx;
    const Vector3 start = corner->GetTransform()->Position();
    // The rock rises along its own up direction, and the effect waits at the end of that path
    // before the rock arrives.
    const Vector3 target = start + corner->GetTransform()->Up() * manager->_showingHeight;
    EXPECT_NEAR(fx->GetTransform()->Position().y, target.y, kEps);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(HapticSetUps(), 0u);
    const Vector3 hitPoint = manager->_hitPoint->Position();

    // Digging on over rock A neither finds it nor moves the pickaxe; the found rock follows the damped step.
    MoveTo(Over(0, 0));
    // Runs the same damping beside the station's, from the same start and with zero velocity.
    // SmoothDamp carries its velocity from call to call, so both sides must take equal steps of
    // equal length or they drift apart.
    Vector3 expected = start;
    Vector3 velocity(0.0f);
    int frames = 0;
    for (; !fx->IsPlaying() && frames < 60; ++frames) {
        StepFrame();
        expected = Engine::Math::SmoothDamp(expected, target, velocity, manager->_smoothTime,
                                            Engine::Math::kInfinity, static_cast<float>(kStationFrame));
        const Vector3 at = corner->GetTransform()->Position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_FALSE(Digging());
        EXPECT_NEAR(manager->_hitPoint->Position().x, hitPoint.x, kEps);
    }
    // Played 0.27 s after the discovery, with the haptic pattern.
    EXPECT_NEAR(frames * kStationFrame, 0.27, 1.5 * kStationFrame);
    EXPECT_EQ(HapticSetUps(), 1u);
    // Rock A was never uncovered, yet it has lost its list of blocks as well: after a find the
    // digging is over for it too.
    EXPECT_FALSE(a->GetComponent<CuttableRockBehaviour>());
    EXPECT_FALSE(corner->GetComponent<CuttableRockBehaviour>());
    EXPECT_GT(corner->GetTransform()->Position().y, start.y);

    // Still held after the showing time: the station waits for the release.
    StepFrames(static_cast<int>(manager->_showingDuration * 60.0f) + 10);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(manager->DiscoveredObject, corner);
    Release();
    StepFrames(2);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(manager->_running);

    // The hand-off: the found rock with its material; the others go.
    const auto look = manager->DiscoveredObject->GetComponent<Tirvane::RockBehaviour>();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->CurrentRockMaterial(), Material::EMERALD);
    manager->CleanOther();
    StepFrame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(corner);
}

TEST_F(DiggingTest, ReleasedDuringTheShowingTheStationEndsAfterTheShowingDuration) {
    const auto corner = RockAt(Corner(1));
    Begin({corner});
    PressAt(Over(1, 3));
    ASSERT_TRUE(FramesUntilFound().has_value());
    // With the button already up, the showing time alone decides when the station ends.
    Release();
    // Stays -1 until the effect is first seen playing, then holds that frame's index. After the
    // loop `frames` is one past the last stepped index, so the difference below is one frame too
    // long, which the tolerance of one and a half frames covers.
    int played = -1;
    int frames = 0;
    for (; !routine.IsDone() && frames < 300; ++frames) {
        StepFrame();
        if (played < 0 && manager->_foundRockFx->IsPlaying()) played = frames;
    }
    ASSERT_TRUE(routine.IsDone());
    EXPECT_NEAR((frames - played) * kStationFrame, manager->_showingDuration, 1.5 * kStationFrame);
    EXPECT_FALSE(manager->_foundRockFx->IsPlaying());
}

} // namespace
