/*
 * Plays whole crafts on the fixture's workshop and checks what they leave: points, order marks,
 * analytics reports, the saved level, interface and camera moves, and the finished jewel. A test
 * usually saves a level, asks for an order, derives a matching play from it, spoils some choices
 * and runs the craft to its end. Tests about rocks and tools only start a craft and stop it while
 * it waits in the digging station. The saved level links the crafts: it decides which rocks are
 * laid and rises by one with each craft played to the end.
 */
#include "tests/game/crafting/CraftFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using GameTests::CameraProbe;
using GameTests::CraftFixture;
using RockMaterial = Tirvane::RockGenerator::RockMaterial;
using GemType = Tirvane::RockGenerator::GemType;

// The mismatch cases pick the next index up, shape 2 and metal 3, so both must still have a button
// in the moulding and melting stations.
constexpr std::int32_t kShape = 1;
constexpr std::int32_t kMetal = 2;

class CraftRingTest : public CraftFixture {
protected:
    void SetUp() override {
        CraftFixture::SetUp();
        // A fixed seed makes the drawn rocks the same on every run. Set after the base set-up, so
        // that draws made there can't shift the sequence.
        Engine::Random::InitState(3);
    }

    void AskRuby(bool vip = false) { Ask(RockMaterial::RUBY, GemType::HEART, kShape, kMetal, vip); }
    // The default of -1 tells a level that was not saved from a saved level 0.
    std::int32_t SavedLevel() const { return DataSave::Get<std::int32_t>("PLAYER_LEVEL", -1); }
    static void SaveLevel(std::int32_t level) { DataSave::Set<std::int32_t>("PLAYER_LEVEL", level); }

    // Started and left waiting in the digging station: the rocks laid.
    std::vector<RockMaterial> LaidRocks(bool vip) {
        routine = craft->CraftRing(vip);
        // Starting the coroutine runs it up to its first wait, so the rocks are there to read
        // without stepping a frame.
        craft->StartCoroutine(routine);
        std::vector<RockMaterial> laid;
        for (const auto& rock : craft->_currentStones)
            laid.push_back(rock->GetComponent<Tirvane::RockBehaviour>()->CurrentRockMaterial());
        // Stopped before its rocks are destroyed, so the craft can't go on with them. As it
        // doesn't reach its end, the saved level stays as it was and the helper can be called
        // repeatedly.
        craft->StopAllCoroutines();
        for (const auto& rock : craft->_currentStones) Engine::Object::DestroyImmediate(rock);
        return laid;
    }

    bool Shown(const std::vector<Engine::Ref<Engine::GameObject>>& marks, int phase) const {
        return marks[static_cast<std::size_t>(phase)]->ActiveSelf();
    }
};

// One craft: the level saved beforehand, which choices follow the order, and the points due.
// Points are the true flags plus one for polishing, so a wrong rock alone gives 3 + 1 = 4 and four
// misses give 1.
struct PointsCase {
    const char* name;
    std::int32_t level;
    bool rock, cut, metal, shape;
    std::int32_t points;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages.
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

// The base already derives from the GoogleTest fixture, so only the parameter interface is added.
class CraftPointsTest : public CraftRingTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(CraftPointsTest, PointsMarksAndPhaseReportsAgree) {
    const PointsCase& c = GetParam();
    SaveLevel(c.level);
    AskRuby();
    // Copies the cut, metal and shape of the current order, so the order has to be asked for
    // first.
    Play play = Matching();
    play.orderedRock = c.rock;
    if (!c.cut) play.cut = GemType::OVAL;
    if (!c.metal) play.metal = kMetal + 1;
    if (!c.shape) play.shape = kShape + 1;
    ASSERT_TRUE(PlayCraft(play));

    EXPECT_EQ(craft->CurrentOrderCompletion(), c.points);
    EXPECT_EQ(SavedLevel(), c.level + 1) << "every finished craft counts";
    // In station order: digging, cutting, polishing, melting, moulding. Polishing has no
    // counterpart in the order and always counts as matched.
    const std::vector<bool> matched{c.rock, c.cut, true, c.metal, c.shape};
    for (int phase = 0; phase < 5; ++phase) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(Shown(orders->_validatedComponents, phase), matched[static_cast<std::size_t>(phase)]);
        // Exactly one of the two marks shows for each phase.
        EXPECT_EQ(Shown(orders->_failedComponents, phase), !matched[static_cast<std::size_t>(phase)]);
    }
    // The reports have a sixth phase, setting, which succeeds in every case and has no mark
    // checked above.
    EXPECT_EQ(PhaseReports(), (std::vector<std::pair<int, bool>>{
                                  {0, c.rock}, {1, c.cut}, {2, true}, {3, c.metal}, {4, c.shape}, {5, true}}));
    const auto ends = Reports("end game");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Value<std::string>(ends[0], "status"), c.points == 5 ? "COMPLETE" : "FAIL");
    // Each point is worth 20 percent: 5 points report 100, 4 report 80 and 1 reports 20.
    EXPECT_EQ(Value<std::int32_t>(ends[0], "completion"), c.points * 20);
}

// The cases with another rock start at level 3, because below it every laid rock is of the ordered
// material and the digging script would find none to take. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Crafts, CraftPointsTest,
    ::testing::Values(PointsCase{"EverythingMatches", 0, true, true, true, true, 5},
                      PointsCase{"NothingMatchesFromTheFourthCraft", 3, false, false, false, false, 1},
                      PointsCase{"AnotherRock", 3, false, true, true, true, 4},
                      PointsCase{"AnotherCut", 0, true, false, true, true, 4},
                      PointsCase{"AnotherMetal", 1, true, true, false, true, 4},
                      PointsCase{"AnotherShape", 2, true, true, true, false, 4}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

TEST_F(CraftRingTest, WithoutAnOrderOnlyPolishingEarnsItsPoint) {
    // No order is asked for, so the digging script takes the first rock laid and the default play
    // does the rest.
    ASSERT_TRUE(PlayCraft(Play{}));
    EXPECT_EQ(craft->CurrentOrderCompletion(), 1);
    EXPECT_EQ(PhaseReports(), (std::vector<std::pair<int, bool>>{
                                  {0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}}));
    for (int phase = 0; phase < 5; ++phase) {
        // The phases are reported as failed, but without an order the panel shows neither mark.
        EXPECT_FALSE(Shown(orders->_validatedComponents, phase) || Shown(orders->_failedComponents, phase)) << phase;
    }
    EXPECT_EQ(SavedLevel(), 1);
}

TEST_F(CraftRingTest, TwoCraftsInARowStepByStep) {
    AskRuby();
    Play play = Matching();
    // Ending the cut with the button is what leads to the interstitial request checked after the
    // second craft.
    play.byNext = true;
    // Calls made while setting up and showing the order are skipped when the triggers are counted
    // below.
    const std::size_t phasesBefore = orders->_mainAnimator->Calls().size();
    ASSERT_TRUE(PlayCraft(play));

    // The boxed jewel: gem, setting and box under one root.
    const Engine::Ref<Engine::GameObject> jewel = craft->CreatedRing();
    ASSERT_TRUE(jewel);
    EXPECT_TRUE(craft->_stoneRoot->GetTransform()->IsChildOf(*jewel->GetTransform()));
    EXPECT_TRUE(s.molding->Ring()->GetTransform()->IsChildOf(*jewel->GetTransform()));
    EXPECT_EQ(packaging.manager->_currentBox->GetTransform()->Parent(), jewel->GetTransform());
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_FALSE(StoneCreationManager::IsFirstConnection());
    EXPECT_EQ(InterstitialRequests(), 0u) << "never during the first craft";
    EXPECT_FALSE(craft->Crafting());
    EXPECT_FALSE(ui->_firstCraft || ui->_clicked || ui->_crafting);
    // Noted by the digging script while the craft ran; the flags checked above are down again by
    // now.
    EXPECT_EQ(craftingMarks, std::vector<bool>{true});
    // The order on the panel and in the tip.
    EXPECT_TRUE(orders->_mainAnimator->GetBool("show"));
    EXPECT_TRUE(tip->_jewelTypeHolders[0]->ActiveSelf());
    EXPECT_FALSE(tip->_jewelTypeHolders[1]->ActiveSelf());

    // One "next" on the order panel before each station.
    int nexts = 0;
    const auto& panel = orders->_mainAnimator->Calls();
    for (std::size_t i = phasesBefore; i < panel.size(); ++i)
        nexts += panel[i].kind == Engine::AnimatorCall::Kind::SetTrigger && panel[i].name == "next" ? 1 : 0;
    EXPECT_EQ(nexts, 7);

    // The interface per step: hand, state (cross-fades of 0.1) and next background.
    std::vector<std::string> fades;
    for (const auto& call : ui->_mainAnimator->Calls()) {
        if (call.kind != Engine::AnimatorCall::Kind::CrossFade) continue;
        fades.push_back(call.name);
        EXPECT_FLOAT_EQ(call.value, 0.1f);
    }
    // Eight fades for seven stations: the list closes with a return to "idle".
    EXPECT_EQ(fades, (std::vector<std::string>{"idle", "idle", "idle", "workshop_4", "workshop_5", "idle", "end",
                                               "idle"}));
    int backgrounds = 0;
    for (const auto& call : ui->_bgAnimator->Calls())
        backgrounds += call.kind == Engine::AnimatorCall::Kind::SetTrigger && call.name == "next" ? 1 : 0;
    // One change between neighbouring stations, so six for seven stations.
    EXPECT_EQ(backgrounds, 6);
    EXPECT_EQ(probe->hands, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // The camera: each station's anchor in turn, the digging one with 0.1 s, the others with the follower's own.
    std::vector<CameraProbe::Glide> glides;
    // The probe also records the empty target the follower had before the craft; leaving it out
    // keeps one glide per station.
    for (const auto& glide : probe->glides)
        if (glide.target) glides.push_back(glide);
    ASSERT_EQ(glides.size(), 7u);
    for (std::size_t i = 0; i < glides.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glides[i].target, craft->_cameraAnchors[i]);
        // The expected step is computed from rest, so the follower must not carry speed over from
        // the previous glide.
        Engine::Vector3 velocity(0.0f);
        const float time = i == 0 ? 0.1f : follower->_positionSmoothTime;
        // The first target is set between frames, the others inside one.
        const Engine::Vector3 start = i == 0 ? glides[i].before : glides[i].from;
        const Engine::Vector3 stepped = i == 0 ? glides[i].from : *glides[i].next;
        const Engine::Vector3 expected = Engine::Math::SmoothDamp(start, glides[i].target->Position(), velocity, time);
        EXPECT_NEAR(stepped.x, expected.x, 1e-4f);
        EXPECT_NEAR(stepped.y, expected.y, 1e-4f);
    }

    // The second craft: the interstitial after a cut ended with "next" is asked for now.
    AskRuby();
    ASSERT_TRUE(PlayCraft(play));
    EXPECT_EQ(SavedLevel(), 2);
    // The count runs over the whole test. It was 0 after the first craft, so this one request
    // belongs to the second.
    EXPECT_EQ(InterstitialRequests(), 1u);
    EXPECT_FALSE(StoneCreationManager::IsFirstConnection());
    EXPECT_NE(craft->CreatedRing(), jewel);

    // Moulding is prepared before melting runs; packaging drops the last craft's effects before setting.
    EXPECT_EQ(moldingHeldTheGemWhenMeltingRan, (std::vector<bool>{true, true}));
    EXPECT_EQ(packagingResetBeforeSetting, (std::vector<bool>{true, true}));
    std::vector<std::int32_t> levels;
    for (const auto& report : Reports("start game")) levels.push_back(Value<std::int32_t>(report, "level"));
    // The report goes out with the level before the craft is counted: 0 for the first, 1 for the
    // second.
    EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(CraftRingTest, TheKeySEndsEveryStationThatTakesItAndTheCraftGoesOnWithWhatEachHolds) {
    AskRuby();
    Play play = Matching();
    // Cutting, polishing, melting, moulding and setting. Digging, index 0, is still played with
    // the pointer.
    play.keyS = {1, 2, 3, 4, 5};
    ASSERT_TRUE(PlayCraft(play));
    const auto& order = *Ordered();
    // Two points are certain, the ordered rock and the polishing. The other three depend on what
    // each station held when the key ended it, so each comparison adds 0 or 1 and the sum lies
    // between 2 and 5.
    const std::int32_t expected =
        2 + (craft->_stoneRoot->GetComponent<Tirvane::RockBehaviour>()->CurrentGemType() == order.gemType) +
        (s.melting->CurrentSelectedRingMaterial() == order.ringMaterial) +
        (s.molding->CurrentSelectedRingShape() == order.ringShape);
    EXPECT_EQ(craft->CurrentOrderCompletion(), expected);
    ASSERT_TRUE(craft->CreatedRing());
    EXPECT_TRUE(craft->_stoneRoot->GetTransform()->IsChildOf(*craft->CreatedRing()->GetTransform()));
    EXPECT_EQ(SavedLevel(), 1);
}

TEST_F(CraftRingTest, RocksByTheSavedLevelAndTheKindOfOrder) {
    const auto all = [](const std::vector<RockMaterial>& rocks, auto test) {
        return std::all_of(rocks.begin(), rocks.end(), test);
    };
    const auto regular = [](RockMaterial m) { return static_cast<int>(m) < Tirvane::RockGenerator::VIP_INDEX; };
    // The fixture sets the rock count range to 2 to 3, both ends included.
    const auto drawnCount = [](const std::vector<RockMaterial>& rocks) { return rocks.size() == 2 || rocks.size() == 3; };

    // No order yet: random regular rocks, whatever the level.
    for (std::int32_t level : {0, 3}) {
        SaveLevel(level);
        const auto rocks = LaidRocks(false);
        EXPECT_TRUE(drawnCount(rocks)) << level;
        EXPECT_TRUE(all(rocks, regular)) << level;
    }

    AskRuby();
    for (std::int32_t level : {0, 1, 2}) {
        SaveLevel(level);
        // The order was not picked from the VIP list, so the flag alone changes nothing.
        for (bool vip : {false, true}) {
            const auto rocks = LaidRocks(vip);
            EXPECT_TRUE(drawnCount(rocks)) << level;
            EXPECT_TRUE(all(rocks, [](RockMaterial m) { return m == RockMaterial::RUBY; })) << level;
        }
    }

    SaveLevel(3);
    bool another = false;
    // From level 3 only the first rock is sure to be the ordered one. The others are drawn and may
    // be rubies too, so ten crafts are laid to see at least one different.
    for (int craftIndex = 0; craftIndex < 10; ++craftIndex) {
        const auto rocks = LaidRocks(false);
        ASSERT_TRUE(drawnCount(rocks));
        EXPECT_EQ(rocks[0], RockMaterial::RUBY);
        EXPECT_TRUE(all(rocks, regular));
        another |= std::any_of(rocks.begin(), rocks.end(), [](RockMaterial m) { return m != RockMaterial::RUBY; });
    }
    EXPECT_TRUE(another) << "the others are drawn";

    Ask(RockMaterial::VIP_04, GemType::HEART, kShape, kMetal, true);
    // A VIP order lays a single rock of its own material instead of two or three.
    EXPECT_EQ(LaidRocks(true), std::vector<RockMaterial>{RockMaterial::VIP_04});
    EXPECT_EQ(SavedLevel(), 3) << "nothing saved until a craft ends";
}

TEST_F(CraftRingTest, ToolsFollowTheNoAdsPurchase) {
    AskRuby();
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds);
        ads->SetAlreadyHaveNoAds(noAds);
        // Called for its side effect: the tools are switched when a craft starts, so the purchase
        // state is set before it.
        LaidRocks(false);
        for (const auto& tool : craft->_regularTools) EXPECT_EQ(tool->ActiveSelf(), !noAds);
        for (const auto& tool : craft->_goldenTools) EXPECT_EQ(tool->ActiveSelf(), noAds);
    }
}

} // namespace
