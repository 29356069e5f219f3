/*
 * Runs the gem polishing station frame by frame under simulated presses and checks worn cells,
 * paint strokes, haptics, effects, materials and the end of the routine. The fixture builds the
 * station, sets a gem on the stand and indexes its cells by column and row. A test places the
 * resting tool, calls Start(), presses and steps frames. The resting place matters because the
 * tool travels from it and wears away cells it crosses on the way. Refs in `cells` turn null as
 * cells are destroyed, so Alive() shows progress without asking the station.
 */
#include "engine/math/MathFunctions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/crafting/RockBehaviour.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/sharpening/ChildShaper.h"
#include "game/sharpening/SharpeningScene.h"
#include "game/ui/TooltipController.h"
#include "platform/android/JavaBridge.h"
#include "tests/game/crafting/ExpectNearVector.h"
#include "tests/game/crafting/StationHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using GameTests::ExpectNear;
using Tirvane::RockGenerator;
using Tirvane::Sharpening::SharpeningManager;
using Tirvane::Sharpening::SharpeningScene;
using Bridge = Platform::Android::JavaBridge;
using Haptics = Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;

// A cell by its column and row.
using Cell = std::pair<int, int>;

// Also serves as the index into the template material lists, where the tests look up the expected
// look.
constexpr RockGenerator::RockMaterial kMaterial = RockGenerator::RockMaterial::RUBY;
constexpr RockGenerator::GemType kCut = RockGenerator::GemType::ROUND;
// Long enough for the tool to settle on a new place.
constexpr int kSettleFrames = 20;

// The polishing area as the game builds it, a station tip and a cut gem (a gem without its raw body, as the
// cutting station leaves it) on the stand.
class SharpeningTest : public GameTests::StationHarness {
protected:
    void SetUp() override {
        StationHarness::SetUp();
        // HapticSetUps() counts bridge records from zero, so leftovers of an earlier test would
        // spoil it.
        Bridge::ResetForTests();
        Haptics::ResetForTests();
        BuildCrafting();
        scene = SharpeningScene::Build(templates, *rockGenerator);
        manager = scene.manager;

        tooltip = MakeStationTip();
        manager->_tooltipController = tooltip;

        gem = rockGenerator->GetRock(kCut, kMaterial);
        rock = gem->GetComponent<Tirvane::RockBehaviour>();
        GameObject::DestroyImmediate(Ref<GameObject>(rock->_rawRock->GetGameObject()));
        // On the anchor from the start, so the gem has no way to travel; the key S test moves it
        // off again.
        gem->GetTransform()->SetPosition(manager->_rockAnchor->Position());
        shaper = gem->GetComponentInChildren<Tirvane::Shaper::ChildShaper>();
        for (std::size_t i = 0; i < shaper->GetTransform()->ChildCount(); ++i) {
            Ref<GameObject> cell(shaper->GetTransform()->GetChild(i)->GetGameObject());
            int k = 0, j = 0;
            // `%*d` reads the index without storing or counting it, which is why two conversions
            // are expected.
            ASSERT_EQ(std::sscanf(cell->Name().c_str(), "[%*d] {%d; %d}", &k, &j), 2);
            cells[{k, j}] = cell;
        }
        // The trimmed 6 × 6 grid keeps 2 + 4 + 6 + 6 + 4 + 2 = 24 cells.
        ASSERT_EQ(cells.size(), 24u);
    }
    void TearDown() override {
        Bridge::ResetForTests();
        Haptics::ResetForTests();
        StationHarness::TearDown();
    }

    // The tool rests beside the gem, in line with a row of cells, so that its first way in runs along that row.
    void RestBeside(float z) {
        // The hit point goes first, because the tool's place is then read from the draw source
        // point. The tool is put there outright, so no frames are needed for it to settle.
        manager->_raycastHitPoint->SetPosition({SharpeningScene::kRestX, SharpeningScene::kGroundTop, z});
        scene.tool->SetPosition(manager->_raycastDrawSourcePoint->Position());
    }
    void Start() {
        // The opening steps take effect within Start(): tests check the tip, the running flag and
        // even the finishing effect before stepping a frame. Anything that should influence them
        // has to be arranged earlier.
        manager->Init({gem});
        routine = manager->StartStuff();
        manager->StartCoroutine(routine);
    }

    // World position of a cell. Subtracting 2.5, half of 6 - 1, centres the grid: column 0 lies
    // 2.5 cells to one side and column 5 as far to the other.
    Vector3 CellCentre(const Cell& cell) const {
        return shaper->GetTransform()->TransformPoint(
            {SharpeningScene::kCellSize * (static_cast<float>(cell.first) - 2.5f), SharpeningScene::kCellHeight,
             SharpeningScene::kCellSize * (static_cast<float>(cell.second) - 2.5f)});
    }
    // Presses are aimed at the ground below a cell, so the height is replaced and x and z are
    // kept.
    static Vector3 OnGround(const Vector3& above) { return {above.x, SharpeningScene::kGroundTop, above.z}; }
    std::set<Cell> Alive() const {
        std::set<Cell> alive;
        for (const auto& [cell, object] : cells) {
            // A destroyed cell keeps its key and its ref tests false, so `cells` stays at 24
            // entries throughout.
            if (object) alive.insert(cell);
        }
        return alive;
    }
    // Works from the keys alone, so the expected set does not depend on which cells are still
    // alive.
    std::set<Cell> AllBut(const std::set<Cell>& gone) const {
        std::set<Cell> rest;
        for (const auto& [cell, object] : cells) {
            if (!gone.count(cell)) rest.insert(cell);
        }
        return rest;
    }
    Vector3 TipAt() const { return scene.tip->GetTransform()->Position(); }
    std::size_t Strokes() const { return scene.painter->Strokes().size(); }
    // Counts the recorded reads of the current activity field, which stand for haptic set-ups
    // here.
    std::size_t HapticSetUps() const {
        return Bridge::Count(Bridge::Record::Kind::StaticField, Bridge::kPlayerClass, Bridge::kCurrentActivityField);
    }
    // What the stone's renderer shows now. During the blink it differs from the rock's
    // `_currentMaterial`, so the tests check both.
    const std::shared_ptr<Engine::Material>& StoneLook() const {
        return rock->_stone->GetGameObject()->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    }
    // Every cell gone but one.
    void LeaveOnly(const Cell& last) {
        for (auto& [cell, object] : cells) {
            if (cell != last) GameObject::DestroyImmediate(object);
        }
    }
    // From the press over `last` (the only cell left) to the frame the station sees no cell left.
    void PolishLastCell(const Cell& last) {
        // Before Start(), so the station meets a gem with a single cell.
        LeaveOnly(last);
        RestBeside(CellCentre(last).z);
        Start();
        PressAt(OnGround(CellCentre(last)));
        // The limit of 120 frames turns a cell that is never reached into a failure instead of an
        // endless loop.
        for (int i = 0; i < 120 && cells[last]; ++i) StepFrame();
        ASSERT_FALSE(cells[last]);
        // The station notices the empty gem one frame after the cell goes, so the finishing effect
        // is still off here and on after the next step.
        EXPECT_FALSE(manager->_goodFx->IsPlaying());
        StepFrame();
        ASSERT_TRUE(manager->_goodFx->IsPlaying());
    }

    SharpeningScene scene;
    Ref<SharpeningManager> manager;
    Ref<Tirvane::Ui::TooltipController> tooltip;
    Ref<GameObject> gem;
    Ref<Tirvane::RockBehaviour> rock;
    Ref<Tirvane::Shaper::ChildShaper> shaper;
    std::map<Cell, Ref<GameObject>> cells;
    Engine::Routine routine;
};

// The rows of the trimmed 6 × 6 grid, walked one cell at a time, each move along a row or a column; the first
// row from its end nearest the tool's resting place.
std::vector<Cell> SnakeOverTheGrid() {
    // First and last kept column of each row, both included.
    const std::vector<std::pair<int, int>> kept = {{2, 3}, {1, 4}, {0, 5}, {0, 5}, {1, 4}, {2, 3}};
    std::vector<Cell> path{{kept[0].second, 0}};
    // Adds each column on the way up to and including k, but not the cell already stood on; if the
    // path is at k, nothing is added.
    const auto walkTo = [&path](int k) {
        while (path.back().first != k) path.push_back({path.back().first + (k > path.back().first ? 1 : -1), path.back().second});
    };
    for (int j = 0; j < 6; ++j) {
        if (j > 0) {
            const auto [first, last] = kept[static_cast<std::size_t>(j)];
            // Rows narrow towards the end, so the path first steps back within the old row to a
            // column the new one has. Row 3 ends at column 5 and row 4 stops at 4: the path
            // returns to {4, 3} before going on to {4, 4}.
            walkTo(std::clamp(path.back().first, first, last));
            path.push_back({path.back().first, j});
        }
        const auto [first, last] = kept[static_cast<std::size_t>(j)];
        // Goes to one end, then across to the other, so no kept cell is missed wherever the row
        // was entered. Some cells are visited twice.
        walkTo(j % 2 == 0 ? last : first);
        walkTo(j % 2 == 0 ? first : last);
    }
    return path;
}

TEST_F(SharpeningTest, PolishScriptWearsAwayTheCellsUnderTheTipAndPaintsOnEveryHeldFrame) {
    const std::vector<Cell> path = SnakeOverTheGrid();
    RestBeside(CellCentre(path.front()).z);
    Start();
    EXPECT_TRUE(manager->_running);
    EXPECT_EQ(tooltip->_tipField->Term(), "Polish the gem");
    EXPECT_TRUE(tooltip->_phases[2]->ActiveSelf());
    EXPECT_EQ(manager->_sharpFx->GetRenderer()->SharedMaterial(), templates.rockMaterials[static_cast<std::size_t>(kMaterial)]);
    // Until the tool touches the gem, the effect point waits at the station's own position.
    ExpectNear(manager->_fxHitPoint->Position(), manager->GetTransform()->Position());
    EXPECT_TRUE(manager->_inkCanvas->IsPrepared());
    EXPECT_EQ(manager->_inkCanvasCollider, rock->_stone->GetGameObject()->GetComponent<Engine::MeshCollider>());
    // Frames without a press must leave the cells alone.
    StepFrames(kSettleFrames);
    EXPECT_EQ(Alive().size(), 24u);

    PressAt(OnGround(CellCentre(path.front())));
    StepFrame();
    EXPECT_TRUE(manager->_sharpFx->IsPlaying());
    // The frame of the press starts the effect but does not paint yet; strokes begin with the next
    // one.
    EXPECT_EQ(Strokes(), 0u);
    EXPECT_EQ(HapticSetUps(), 0u);

    std::set<Cell> gone;
    for (const Cell& cell : path) {
        MoveTo(OnGround(CellCentre(cell)));
        for (int i = 0; i < kSettleFrames; ++i) {
            const std::size_t before = Strokes();
            StepFrame();
            // One stroke a held frame, from a unit behind the tool along its forward direction, as it stands now.
            ASSERT_EQ(Strokes(), before + 1);
            const Platform::Painting::PaintStroke& stroke = scene.painter->Strokes().back();
            ExpectNear(stroke.ray.Origin(), scene.tool->Position() - scene.tool->Forward());
            ExpectNear(stroke.ray.Direction(), scene.tool->Forward());
            EXPECT_FLOAT_EQ(stroke.maxDistance, 99.0f);
        }
        // The tool has caught up with the pointer: its ray meets the gem's canvas.
        EXPECT_EQ(scene.painter->Strokes().back().canvas, manager->_inkCanvas);
        // A set, because the path crosses some cells again and they must count once.
        gone.insert(cell);
        ExpectNear(TipAt(), CellCentre(cell), 1e-3f);
        // Comparing whole sets catches a neighbour worn away too early as well as a cell left
        // standing.
        ASSERT_EQ(Alive(), AllBut(gone)) << "after " << cell.first << ", " << cell.second;
        EXPECT_EQ(manager->_goodFx->IsPlaying(), gone.size() == 24u);
    }
    // One set-up serves all the strokes painted so far.
    EXPECT_EQ(HapticSetUps(), 1u);
    EXPECT_FALSE(manager->_inkCanvas->Dabs().empty());
    // Where the tool touches the gem, facing into it (along the face's normal, close to the sphere's).
    ExpectNear(manager->_fxHitPoint->Position(), manager->_toolHitPoint->Position());
    const Vector3 outward = Engine::Math::Normalize(manager->_toolHitPoint->Position() - gem->GetTransform()->Position());
    // Directions that are exactly opposite give -1; below -0.99 they are within about 8 degrees of
    // that.
    EXPECT_LT(Engine::Math::Dot(manager->_toolHitPoint->Forward(), outward), -0.99f);

    // Still held after the last cell: open until the release, and the hand-off keeps what polishing made.
    StepFrames(90);
    EXPECT_FALSE(routine.IsDone());
    Release();
    StepFrame();
    EXPECT_FALSE(manager->_sharpFx->IsPlaying());
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(manager->_running);
    // Further frames after the end show that nothing lays the cells again or puts the old material
    // back.
    StepFrames(10);
    EXPECT_EQ(shaper->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(rock->_currentMaterial, templates.rockCleanMaterials[static_cast<std::size_t>(kMaterial)]);
    EXPECT_EQ(StoneLook(), rock->_currentMaterial);
    EXPECT_EQ(rock->CurrentRockMaterial(), kMaterial);
    EXPECT_EQ(rock->CurrentGemType(), kCut);
}

TEST_F(SharpeningTest, HeldOffTheGemPaintsNothingAndTiltsTheTool) {
    RestBeside(0.0f);
    Start();
    // A point beside the gem: the tool still follows the pointer there, but has nothing to polish.
    PressAt(OnGround({2.0f, 0.0f, 1.0f}));
    StepFrames(kSettleFrames * 2);
    EXPECT_EQ(Strokes(), 0u);
    EXPECT_EQ(HapticSetUps(), 0u);
    ExpectNear(manager->_raycastHitPoint->Position(), OnGround({2.0f, 0.0f, 1.0f}), 1e-3f);
    ExpectNear(scene.tool->Position(), manager->_raycastDrawSourcePoint->Position(), 1e-3f);
    const Vector3 angles = scene.tool->EulerAngles();
    const Vector3 away = SharpeningManager::kToolAwayAngles;
    // Euler angles wrap, so 359.98 and -0.02 are the same tilt; DeltaAngle compares them as such,
    // where a plain difference would be 360.
    EXPECT_NEAR(Engine::Math::DeltaAngle(angles.x, away.x), 0.0f, 0.05f);
    EXPECT_NEAR(Engine::Math::DeltaAngle(angles.y, away.y), 0.0f, 0.05f);
    EXPECT_NEAR(Engine::Math::DeltaAngle(angles.z, away.z), 0.0f, 0.05f);
    EXPECT_EQ(Alive().size(), 24u);

    // Back over the gem: painting again.
    MoveTo(OnGround(CellCentre({2, 2})));
    // One frame is enough, far fewer than the tool needs to settle: a stroke depends on the
    // pointer being over the gem, not on the tool having arrived. The first stroke also brings the
    // haptic set-up.
    StepFrame();
    EXPECT_EQ(Strokes(), 1u);
    EXPECT_EQ(HapticSetUps(), 1u);
}

TEST_F(SharpeningTest, PaintingThatReachesNoCellLeavesTheStationOpen) {
    // The trimmed corner: over the gem, but no cell there, and the way in from the far diagonal touches none.
    const Vector3 corner = CellCentre({0, 0});
    // One unit out from the corner on both axes, so the straight way in stays clear of the grid.
    manager->_raycastHitPoint->SetPosition(OnGround(corner + Vector3(-1.0f, 0.0f, -1.0f)));
    scene.tool->SetPosition(manager->_raycastDrawSourcePoint->Position());
    Start();
    PressAt(OnGround(corner));
    StepFrames(120);
    // 120 frames less the one of the press, which does not paint.
    EXPECT_EQ(Strokes(), 119u);
    EXPECT_FALSE(manager->_inkCanvas->Dabs().empty());
    EXPECT_EQ(Alive().size(), 24u);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_TRUE(manager->_running);
    EXPECT_FALSE(manager->_goodFx->IsPlaying());
}

TEST_F(SharpeningTest, TheLastCellEndsThePolishWithTheBlinkToThePolishedLook) {
    // An ASSERT inside the helper leaves only the helper, so the wrapper is needed to stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(PolishLastCell({5, 2}));
    const auto& clean = templates.rockCleanMaterials[static_cast<std::size_t>(kMaterial)];
    // The rock already holds the clean material while its renderer still shows the blink; three
    // frames later both agree.
    EXPECT_EQ(rock->_currentMaterial, clean);
    EXPECT_EQ(StoneLook(), templates.blinkMaterial);
    EXPECT_TRUE(manager->_sharpFxValidation->IsPlaying());
    EXPECT_EQ(HapticSetUps(), 1u);
    StepFrames(3);
    EXPECT_EQ(StoneLook(), clean);
    EXPECT_TRUE(manager->_running);
}

TEST_F(SharpeningTest, ReleasedDuringTheShowingTheStationEndsRightAfterIt) {
    ASSERT_NO_FATAL_FAILURE(PolishLastCell({2, 0}));
    Release();
    // Starts at 1 to count the frame in which the helper saw the showing begin.
    int frames = 1;
    while (!routine.IsDone() && frames < 600) {
        StepFrame();
        ++frames;
    }
    // A showing that ends partway through a frame lasts until that frame is over, hence the
    // rounding up. One more frame is allowed for the routine to finish.
    const int showing = static_cast<int>(std::ceil(manager->_showingDuration / kStationFrame));
    EXPECT_GE(frames, showing);
    EXPECT_LE(frames, showing + 1);
    EXPECT_FALSE(manager->_running);
}

TEST_F(SharpeningTest, KeySEndsTheWaitAndTheGemEasesOntoTheStand) {
    // Off the stand before Start(), so reaching the anchor by the end must be the station's doing.
    gem->GetTransform()->SetPosition({1.0f, 1.0f, 1.0f});
    RestBeside(0.0f);
    Start();
    StepFrames(kSettleFrames);
    EXPECT_FALSE(manager->_goodFx->IsPlaying());
    PressS();
    StepFrame();
    EXPECT_TRUE(manager->_goodFx->IsPlaying());
    // The key ends the wait with every cell in place, so the clean material here does not come
    // from wear.
    EXPECT_EQ(Alive().size(), 24u);
    EXPECT_EQ(rock->_currentMaterial, templates.rockCleanMaterials[static_cast<std::size_t>(kMaterial)]);
    EXPECT_TRUE(StepUntilDone(routine));
    ExpectNear(gem->GetTransform()->Position(), manager->_rockAnchor->Position(), 1e-3f);
}

// A gem whose cells were never laid, and one without the marker at all, are polished as soon as the station
// starts.
TEST_F(SharpeningTest, AGemWithoutCellsIsPolishedAtOnce) {
    for (const bool withMarker : {true, false}) {
        SCOPED_TRACE(withMarker);
        gem = rockGenerator->GetRock(kCut, kMaterial);
        rock = gem->GetComponent<Tirvane::RockBehaviour>();
        if (withMarker) {
            // Removes just the shaper component and leaves the marker, which then has no grid
            // below it. The other pass destroys the marker's whole object.
            GameObject::DestroyImmediate(Ref<Engine::Object>(gem->GetComponentInChildren<Tirvane::Shaper::ChildShaper>().Get()));
        } else {
            GameObject::DestroyImmediate(Ref<Engine::Object>(
                gem->GetComponentInChildren<Tirvane::Sharpening::SharpableObject>()->GetGameObject()));
        }
        // The first pass leaves the effect started; without stopping it, the check in the second
        // pass could succeed by itself.
        manager->_goodFx->Stop();
        Start();
        EXPECT_TRUE(manager->_goodFx->IsPlaying());
        EXPECT_EQ(rock->_currentMaterial, templates.rockCleanMaterials[static_cast<std::size_t>(kMaterial)]);
        EXPECT_TRUE(StepUntilDone(routine));
    }
}

} // namespace
