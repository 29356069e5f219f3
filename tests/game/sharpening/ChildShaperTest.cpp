/*
 * Lays grids of cells as children of an object and checks their names, places, colliders and
 * reuse, then how a gem's marker reads the cells that remain. Shaper() only configures a shaper;
 * the test calls MakeShape() itself and reads the outcome back through Cells(), in child order.
 * The refs it gets compare equal to null once their object is destroyed, which is how removals are
 * seen. Frame loop state is shared between tests, so the fixture resets it before and after each
 * one.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "game/crafting/SceneChild.h"
#include "game/sharpening/ChildShaper.h"
#include "game/sharpening/SharpableObject.h"
#include "tests/game/crafting/ExpectNearVector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Tirvane::Shaper::ChildShaper;

// Notes the order in which cells go.
struct Witness : Engine::Behaviour {
    // Must be set before the cell goes, since OnDestroy() dereferences it unchecked.
    std::vector<std::string>* order = nullptr;
    void OnDestroy() override { order->push_back(GetGameObject()->Name()); }
};

class ChildShaperTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::FrameLoop::ResetForTests(); }
    void TearDown() override { Engine::FrameLoop::ResetForTests(); }

    Ref<ChildShaper> Shaper(float columns, float rows, float size, int corners) {
        auto shaper = GameObject::Create("Cells")->AddComponent<ChildShaper>();
        shaper->_gridSize = {columns, rows};
        shaper->_rectSize = size;
        shaper->_cornerCount = corners;
        return shaper;
    }
    static std::vector<Ref<GameObject>> Cells(const ChildShaper& shaper) {
        std::vector<Ref<GameObject>> cells;
        for (std::size_t i = 0; i < shaper.GetTransform()->ChildCount(); ++i) {
            cells.emplace_back(shaper.GetTransform()->GetChild(i)->GetGameObject());
        }
        return cells;
    }
};

// One grid and what should be left of it. `rowCounts` lists the kept cells per row from row 0 up;
// a row trimmed to nothing has no entry, so a 3 × 3 grid with one corner step gives just {1}.
struct Trim {
    float columns, rows;
    int corners;
    std::vector<int> rowCounts;
};

class ChildShaperTrimTest : public ChildShaperTest, public ::testing::WithParamInterface<Trim> {};

// Each kept cell is named after its place in the full grid and stands there; every row is centred.
TEST_P(ChildShaperTrimTest, KeepsCentredRowsNamedAfterTheirPlace) {
    const Trim& trim = GetParam();
    constexpr float s = 0.1f;
    auto shaper = Shaper(trim.columns, trim.rows, s, trim.corners);
    shaper->MakeShape();
    const int x = static_cast<int>(trim.columns);
    const int y = static_cast<int>(trim.rows);

    std::map<int, std::vector<int>> rows;
    for (const auto& cell : Cells(*shaper)) {
        int i = -1, k = -1, j = -1;
        ASSERT_EQ(std::sscanf(cell->Name().c_str(), "[%d] {%d; %d}", &i, &k, &j), 3) << cell->Name();
        // Rebuilding the name catches what sscanf lets through: it still returns 3 when the
        // closing brace is missing or more text follows.
        EXPECT_EQ(cell->Name(), "[" + std::to_string(i) + "] {" + std::to_string(k) + "; " + std::to_string(j) + "}");
        // The index counts trimmed places too: with 6 columns and one corner step the first kept
        // cell is {2; 0} with index 2, and row 1 starts with {1; 1} at index 7.
        EXPECT_EQ(i, j * x + k);
        // The grid is centred on its parent: for 6 columns of 0.1, column 2 stands at 0.2 + 0.05 -
        // 0.3 = -0.05. The height is half that of the 0.05 box, so a cell rests on the parent's
        // plane.
        GameTests::ExpectNear(cell->GetTransform()->LocalPosition(),
                              {s * k + s / 2 - x * s / 2, 0.025f, s / 2 - y * s / 2 + s * j}, 1e-6f);
        rows[j].push_back(k);
    }
    std::vector<int> counts;
    // The map walks rows in ascending order, so the counts line up with `rowCounts`.
    for (const auto& [j, ks] : rows) {
        counts.push_back(static_cast<int>(ks.size()));
        // Equal trimming on both sides makes the end columns add up to x - 1, as 2 + 3 = 5 in the
        // shortest row of the 6 × 6 grid. The next check rules out gaps. Both rely on cells being
        // laid by ascending column.
        EXPECT_EQ(ks.front() + ks.back(), x - 1) << "row " << j;
        EXPECT_EQ(ks.back() - ks.front() + 1, static_cast<int>(ks.size())) << "row " << j;
    }
    EXPECT_EQ(counts, trim.rowCounts);
}

// In the cases of 6 × 6 with one corner step and 8 × 8 with two, the outer rows lose one cell more
// per side than the corner count (2 and 3), and each row further in loses one fewer. A count of 0
// trims nothing.
INSTANTIATE_TEST_SUITE_P(Grids, ChildShaperTrimTest,
                         ::testing::Values(Trim{6, 6, 1, {2, 4, 6, 6, 4, 2}}, Trim{8, 8, 2, {2, 4, 6, 8, 8, 6, 4, 2}},
                                           Trim{6, 6, 0, {6, 6, 6, 6, 6, 6}},
                                           // Sizes are truncated.
                                           Trim{3.9f, 2.5f, 0, {3, 3}},
                                           // Trimming that reaches past the middle leaves the centre.
                                           Trim{3, 3, 1, {1}}));

TEST_F(ChildShaperTest, LaysTaggedTriggerBoxesInRowOrder) {
    // Unequal sides show up a mix-up of columns and rows. Row 1 starts at index 6, so cell 7 is
    // {1; 1}, at x = 0.2 + 0.1 - 0.6 = -0.3 and z = 0.1 - 0.2 + 0.2 = 0.1.
    auto shaper = Shaper(6, 2, 0.2f, 0);
    shaper->MakeShape();
    const auto cells = Cells(*shaper);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(cells[0]->Name(), "[0] {0; 0}");
    EXPECT_EQ(cells[5]->Name(), "[5] {5; 0}");
    EXPECT_EQ(cells[7]->Name(), "[7] {1; 1}");
    GameTests::ExpectNear(cells[7]->GetTransform()->LocalPosition(), {-0.3f, 0.025f, 0.1f}, 1e-6f);
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->Tag(), "Sharpable");
        auto box = cell->GetComponent<Engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->IsTrigger());
        GameTests::ExpectNear(box->Size(), {0.2f, 0.05f, 0.2f}, 1e-7f);
    }
}

TEST_F(ChildShaperTest, ReusesChildrenAndDestroysTheRestAtOnceFromTheLast) {
    auto shaper = Shaper(2, 2, 0.1f, 0);
    // One old child has a collider and the other has none: the first must keep the very same box,
    // the second must gain exactly one.
    auto withBox = Tirvane::SceneChild(*shaper->GetGameObject(), "old 0");
    auto box = withBox->AddComponent<Engine::BoxCollider>();
    auto bare = Tirvane::SceneChild(*shaper->GetGameObject(), "old 1");
    shaper->MakeShape();
    auto cells = Cells(*shaper);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], withBox);
    EXPECT_EQ(cells[1], bare);
    EXPECT_EQ(withBox->GetComponents<Engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(withBox->GetComponent<Engine::BoxCollider>(), box);
    EXPECT_EQ(bare->GetComponents<Engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(bare->Name(), "[1] {1; 0}");

    // One cell left: the other three are gone before the call returns, the last one first.
    std::vector<std::string> order;
    // The survivor gets a witness as well, so its wrongful removal would show in `order`.
    for (const auto& cell : cells) cell->AddComponent<Witness>()->order = &order;
    shaper->_gridSize = {1.0f, 1.0f};
    shaper->MakeShape();
    EXPECT_EQ(Cells(*shaper), std::vector<Ref<GameObject>>{withBox});
    // No frame has been stepped since MakeShape(), so a removal put off to the end of the frame
    // would fail here.
    EXPECT_EQ(cells[1], nullptr);
    EXPECT_EQ(cells[3], nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"[3] {1; 1}", "[2] {0; 1}", "[1] {1; 0}"}));
}

TEST_F(ChildShaperTest, SphereLaysNothingAndAnUnknownShapeRaises) {
    auto shaper = Shaper(4, 4, 0.1f, 0);
    auto kept = Tirvane::SceneChild(*shaper->GetGameObject(), "kept");
    // The sphere branch must leave existing children alone, down to their names.
    shaper->_shape = ChildShaper::Shape::SPHERE;
    EXPECT_TRUE(shaper->IsSphere());
    shaper->MakeShape();
    EXPECT_EQ(Cells(*shaper), std::vector<Ref<GameObject>>{kept});
    EXPECT_EQ(kept->Name(), "kept");

    // A value that is neither shape has to raise before any child is touched, so the count stays
    // at one.
    shaper->_shape = static_cast<ChildShaper::Shape>(2);
    EXPECT_FALSE(shaper->IsRect());
    EXPECT_THROW(shaper->MakeShape(), ArgumentOutOfRangeError);
    EXPECT_EQ(Cells(*shaper).size(), 1u);
}

// Every grid below the marker counts; a marker without one is discovered from the start.
TEST_F(ChildShaperTest, DiscoveredWhenNoGridBelowHasACellLeft) {
    auto gem = GameObject::Create("Gem");
    auto marker = gem->AddComponent<Tirvane::Sharpening::SharpableObject>();
    EXPECT_TRUE(marker->Discovered());
    // A child without a shaper is no grid and does not change the answer.
    Tirvane::SceneChild(*gem, "Not a grid");
    EXPECT_TRUE(marker->Discovered());

    auto first = Tirvane::SceneChild(*gem, "First")->AddComponent<ChildShaper>();
    // This grid sits one level deeper than the first, so the marker has to search beyond its
    // direct children.
    auto second = Tirvane::SceneChild(*Tirvane::SceneChild(*gem, "Deeper"), "Second")->AddComponent<ChildShaper>();
    for (const auto& shaper : {first, second}) {
        shaper->_gridSize = {2.0f, 1.0f};
        shaper->_rectSize = 0.1f;
        shaper->MakeShape();
    }
    EXPECT_FALSE(marker->Discovered());
    // Cells() returns a separate list, so destroying children does not disturb the walk.
    for (const auto& cell : Cells(*first)) GameObject::DestroyImmediate(cell);
    EXPECT_FALSE(marker->Discovered());
    GameObject::DestroyImmediate(Cells(*second)[0]);
    EXPECT_FALSE(marker->Discovered());
    // Index 0 again: the earlier removal moved the second cell to the front. With it gone, both
    // grids are empty.
    GameObject::DestroyImmediate(Cells(*second)[0]);
    EXPECT_TRUE(marker->Discovered());
}

} // namespace
