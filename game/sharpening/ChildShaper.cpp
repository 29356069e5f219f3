/*
 * Fills its object with a grid of box cells, then cuts away the corners. MakeRectangleShape reuses
 * existing children, adds the ones it lacks and destroys the surplus, so it can be run again with
 * another size. TrimCorners finds cells by child index, so it has to run straight after a full
 * grid is laid.
 */
#include "game/sharpening/ChildShaper.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "foundation/json/JSONNumberFormat.h"
#include "game/crafting/SceneChild.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Tirvane::Shaper {
namespace {

constexpr float kCellHeight = 0.05f;

// Index, column, row: in a grid 4 wide, column 2 of row 1 is named "[6] {2; 1}".
std::string CellName(std::int32_t i, std::int32_t k, std::int32_t j) {
    return "[" + std::to_string(i) + "] {" + std::to_string(k) + "; " + std::to_string(j) + "}";
}

// A plain cast of a float outside the int32 range is undefined, hence the saturating one.
std::int32_t Truncated(float value) { return Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(value); }

} // namespace

void ChildShaper::MakeShape() {
    switch (_shape) {
    case Shape::RECTANGLE: MakeRectangleShape(Truncated(_gridSize.x), Truncated(_gridSize.y)); return;
    case Shape::SPHERE: MakeSphereShape(); return;
    }
    throw ArgumentOutOfRangeError("_shape", "Specified argument was out of the range of valid values.");
}

void ChildShaper::MakeSphereShape() {}

void ChildShaper::MakeRectangleShape(std::int32_t x_size, std::int32_t y_size) {
    Engine::Transform* self = GetTransform();
    const float s = _rectSize;
    const float x = static_cast<float>(x_size);
    const float y = static_cast<float>(y_size);
    std::size_t count = 0;
    for (std::int32_t j = 0; j < y_size; ++j) {
        for (std::int32_t k = 0; k < x_size; ++k, ++count) {
            const std::int32_t i = j * x_size + k;
            Engine::Ref<Engine::GameObject> cell;
            Engine::Ref<Engine::BoxCollider> box;
            if (count < self->ChildCount()) {
                cell = self->GetChild(count)->GetGameObject();
                box = cell->GetComponent<Engine::BoxCollider>();
            } else {
                cell = SceneChild(*GetGameObject(), "");
            }
            if (!box) box = cell->AddComponent<Engine::BoxCollider>();
            cell->SetTag("Sharpable");
            cell->SetName(CellName(i, k, j));
            const float kf = static_cast<float>(k);
            const float jf = static_cast<float>(j);
            // Centres the grid on this object: with 4 columns of 0.1 the x values run from -0.15
            // to 0.15. The 0.025 is half of kCellHeight, which puts the cell's underside at height
            // 0.
            cell->GetTransform()->SetLocalPosition({s * kf + s / 2.0f - x * s / 2.0f, 0.025f, s / 2.0f - y * s / 2.0f + s * jf});
            box->SetSize({s, kCellHeight, s});
            box->SetIsTrigger(true);
        }
    }
    // Needs the immediate destroy: ChildCount must drop within the loop or it would never end. A
    // size of 0 lays no cells, so the loop then removes every child.
    while (self->ChildCount() > count) {
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(self->GetChild(self->ChildCount() - 1)->GetGameObject()));
    }
    if (_cornerCount > 0 && x_size > 0 && y_size > 0) TrimCorners(x_size, y_size);
}

// In a 10 by 10 grid with a _cornerCount of 2, each corner loses 3 cells along both edges, one of
// them shared, plus its diagonal neighbour inside: 6 per corner, leaving 76.
void ChildShaper::TrimCorners(std::int32_t x_size, std::int32_t y_size) {
    const std::int32_t c = _cornerCount;
    const std::int32_t h = c / 2;
    std::set<std::int32_t> removed;
    // Bounds are inclusive and clamped to the grid, so a large _cornerCount cannot name a missing
    // cell; the set absorbs overlapping blocks.
    const auto block = [&](std::int32_t j0, std::int32_t j1, std::int32_t k0, std::int32_t k1) {
        for (std::int32_t j = std::max(j0, 0); j <= std::min(j1, y_size - 1); ++j)
            for (std::int32_t k = std::max(k0, 0); k <= std::min(k1, x_size - 1); ++k) removed.insert(j * x_size + k);
    };
    const std::int32_t lastRow = y_size - 1;
    const std::int32_t lastColumn = x_size - 1;
    // The c + 1 cells at each end of the outer rows and columns.
    for (const std::int32_t j : {0, lastRow}) {
        block(j, j, 0, c);
        block(j, j, lastColumn - c, lastColumn);
    }
    for (const std::int32_t k : {0, lastColumn}) {
        block(0, c, k, k);
        block(lastRow - c, lastRow, k, k);
    }
    // And a square block at each corner.
    block(0, h, 0, h);
    block(0, h, lastColumn - h, lastColumn);
    block(lastRow - h, lastRow, 0, h);
    block(lastRow - h, lastRow, lastColumn - h, lastColumn);

    // Handles are gathered first because destroying a child shifts the indexes of those after it.
    std::vector<Engine::Ref<Engine::GameObject>> cells;
    for (const std::int32_t i : removed) cells.emplace_back(GetTransform()->GetChild(static_cast<std::size_t>(i))->GetGameObject());
    for (const auto& cell : cells) Engine::Object::DestroyImmediate(cell);
}

} // namespace Tirvane::Shaper
