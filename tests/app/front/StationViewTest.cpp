// What the terminal player sees of the real scene: each station through its own camera view, and the figures the
// screen reads from the game.

#include "app/front/SceneReader.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/settings/Screen.h"
#include "game/cutting/CuttingManager.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DiggingManager.h"
#include "game/sharpening/SharpableObject.h"
#include "game/sharpening/SharpeningManager.h"
#include "tests/app/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The picture of a 100 x 40 terminal: 98 x 27 cells of 12 x 24 engine pixels.
constexpr int kColumns = 98;
constexpr int kRows = 27;
// Long enough for the camera to come to rest at a station's anchor.
constexpr int kSettleFrames = 120;

class StationViewTest : public AppTests::WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        Engine::Screen::SetWidth(kColumns * 12);
        Engine::Screen::SetHeight(kRows * 24);
    }

    struct Cell {
        int column = -1;
        int row = -1;
        bool Inside() const { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    };
    // The picture cell a world point falls in (outside when behind the camera).
    Cell CellOf(const Engine::Vector3& point) const {
        const Engine::Vector3 p = scene.camera->WorldToScreenPoint(point);
        if (p.z <= 0.0f) return {};
        return {static_cast<int>(std::floor(p.x / static_cast<float>(Engine::Screen::Width()) * kColumns)),
                static_cast<int>(std::floor((1.0f - p.y / static_cast<float>(Engine::Screen::Height())) * kRows))};
    }
    std::vector<Engine::Vector3> DirtBlocks() const {
        std::vector<Engine::Vector3> blocks;
        for (const auto& rock : scene.digging.manager->_diggableObject) {
            if (!rock) continue;
            const auto cover = rock->GetComponentInChildren<Tirvane::Digging::CuttableRockBehaviour>(true);
            for (const auto& block : cover ? cover->dirtBlocks : std::vector<Engine::Ref<Engine::GameObject>>{}) {
                if (block) blocks.push_back(block->GetTransform()->Position());
            }
        }
        return blocks;
    }
};

TEST_F(StationViewTest, EachStationFillsTheViewWithItsOwnPiecesAndPolishCellsAreSeveralCharactersWide) {
    StartWorkshop();
    ASSERT_TRUE(ToHome());
    ASSERT_TRUE(Press("CraftButton"));
    ASSERT_TRUE(FramesUntil([this] { return scene.digging.manager->_running; }));
    Frames(kSettleFrames);
    // The heaps lie in view, each block a few characters wide.
    const std::vector<Engine::Vector3> blocks = DirtBlocks();
    ASSERT_FALSE(blocks.empty());
    for (const auto& block : blocks) EXPECT_TRUE(CellOf(block).Inside());
    const float half = Tirvane::Digging::DiggingScene::kBlockSize / 2.0f;
    EXPECT_GE(CellOf(blocks[0] + Engine::Vector3(half, 0.0f, 0.0f)).column -
                  CellOf(blocks[0] - Engine::Vector3(half, 0.0f, 0.0f)).column,
              4);

    ASSERT_TRUE(PlayUntil([this] { return scene.cutting.manager->Running(); }, Choices{}));
    Frames(kSettleFrames);
    // The rock to cut takes a good part of the view; the heaps are out of it.
    const auto rock = scene.cutting.manager->Cutable()->GetTransform()->Position();
    const Cell top = CellOf(rock + Engine::Vector3(0.0f, 0.5f, 0.0f));
    const Cell bottom = CellOf(rock - Engine::Vector3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(top.Inside() && bottom.Inside());
    EXPECT_GE(bottom.row - top.row, kRows / 3);
    for (const auto& block : DirtBlocks()) EXPECT_FALSE(CellOf(block).Inside());

    ASSERT_TRUE(PlayUntil([this] { return scene.sharpening.manager->_running; }, Choices{}));
    Frames(kSettleFrames);
    const auto& gem = scene.sharpening.manager->_sharpableObject;
    ASSERT_NE(gem, nullptr);
    std::vector<Cell> cells;
    for (const auto& box : gem->GetComponentsInChildren<Engine::BoxCollider>(true)) {
        if (box->GetGameObject()->CompareTag("Sharpable")) cells.push_back(CellOf(box->GetTransform()->Position()));
    }
    ASSERT_FALSE(cells.empty());
    // Neighbouring cells lie at least three characters apart across and a row apart down.
    int across = kColumns;
    int down = kRows;
    for (const Cell& a : cells) {
        EXPECT_TRUE(a.Inside());
        for (const Cell& b : cells) {
            if (a.row == b.row && a.column != b.column) across = std::min(across, std::abs(a.column - b.column));
            if (a.column == b.column && a.row != b.row) down = std::min(down, std::abs(a.row - b.row));
        }
    }
    EXPECT_GE(across, 3);
    EXPECT_GE(down, 1);
    // Nothing of the cutting station is in this view.
    EXPECT_FALSE(CellOf(scene.cutting.rockAnchor->Position()).Inside());
}

TEST_F(StationViewTest, TheTopBarShowsWholeExperienceAgainstTheLevelsThresholdAndTheRockItsOwnVolume) {
    StartWorkshop();
    const auto& wallet = Workshop()._playerWallet;
    wallet->_shownShopXp = 6.656593f;
    wallet->_shownShopLevel = 0;
    Frame();
    const std::string bar = Jewel::App::Front::SceneReader::Read(scene, false).top.at(0);
    EXPECT_NE(bar.find("XP 6 / 85 "), std::string::npos) << bar;
    wallet->_shownShopXp = 195.0f;
    wallet->_shownShopLevel = 1;
    Frame();
    const std::string after = Jewel::App::Front::SceneReader::Read(scene, false).top.at(0);
    EXPECT_NE(after.find("XP 195 / 270 "), std::string::npos) << after;

    ASSERT_TRUE(ToHome());
    ASSERT_TRUE(Press("CraftButton"));
    ASSERT_TRUE(PlayUntil([this] { return scene.cutting.manager->Running(); }, Choices{}));
    // Until a cut is chosen the target is not known; the volume is the rock's from the start.
    std::string lines;
    const auto volumeShown = [&] {
        lines.clear();
        for (const auto& line : Jewel::App::Front::SceneReader::Read(scene, false).lines) {
            if (line.rfind("Volume", 0) != 0) continue;
            lines += line + "\n";
            EXPECT_TRUE(line == "Volume 1.00, target -" || line == "Volume 1.00, target 0.60") << line;
            if (line == "Volume 1.00, target 0.60") return true;
        }
        return false;
    };
    EXPECT_TRUE(FramesUntil(volumeShown, 120)) << lines;
}

} // namespace
