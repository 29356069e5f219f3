/*
 * Recomputes the cell size whenever the component is enabled or UpdateCellSize is called. Each
 * pass reads the constraint, spacing and current cell from the grid, takes the spacing gaps off
 * the rectangle, and writes one new size back. The current cell supplies the aspect ratio, so the
 * result of one pass is the input of the next.
 */
#include "foundation/ui/AdjustGridLayoutCellSize.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace Vorbex::Tools::UI {

Engine::Ref<Engine::GridLayoutGroup> AdjustGridLayoutCellSize::gridlayout() {
    if (!_gridlayout) _gridlayout = GetComponent<Engine::GridLayoutGroup>();
    return _gridlayout;
}

void AdjustGridLayoutCellSize::OnEnable() { UpdateCellSize(); }

void AdjustGridLayoutCellSize::UpdateCellSize() {
    const auto grid = gridlayout();
    using Constraint = Engine::GridLayoutGroup::Constraint;
    if (grid->GetConstraint() == Constraint::Flexible) return;
    // This public field and layoutRect are overwritten from the grid on each pass that gets here.
    maxConstraintCount = grid->ConstraintCount();
    layoutRect = grid->GetGameObject()->GetComponent<Engine::RectTransform>();
    const std::int32_t n = maxConstraintCount;
    const Engine::Rect rect = layoutRect->GetRect();
    const Engine::Vector2 spacing = grid->Spacing();
    const Engine::Vector2 cell = grid->CellSize();
    const bool fixedColumns = grid->GetConstraint() == Constraint::FixedColumnCount;
    Engine::Vector2 size;
    if (adjustBothAxis) {
        const auto c = static_cast<std::int32_t>(GetTransform()->ChildCount());
        // Rounds up for a partly filled line: 7 children in 3 columns need 3 lines. No children
        // still count as one line.
        const std::int32_t extra = c % n != 0 ? 1 : 0;
        const std::int32_t lines = std::max(c / n + extra, 1);
        const Engine::Vector2 dimensions = fixedColumns ? Engine::Vector2(static_cast<float>(n), static_cast<float>(lines))
                                                        : Engine::Vector2(static_cast<float>(lines), static_cast<float>(n));
        if (cell == Engine::Vector2(0.0f, 0.0f)) return;
        const Engine::Vector2 free(rect.width - spacing.x * (dimensions.x - 1.0f),
                                   rect.height - spacing.y * (dimensions.y - 1.0f));
        // With 600 by 360 free, 3 by 3 cells of 100 by 50 give ratios 2 and 2.4; the smaller one
        // fits both axes, so cells become 200 by 100.
        const Engine::Vector2 ratio = free / (dimensions * cell);
        size = cell * std::min(ratio.x, ratio.y);
    } else if (fixedColumns) {
        // A width of 320 with 3 columns and spacing 10 leaves 300, so each cell is 100 wide.
        const float width = (rect.width - spacing.x * static_cast<float>(n - 1)) / static_cast<float>(n);
        size = {width, width / cell.x * cell.y};
    } else {
        const float height = (rect.height - spacing.y * static_cast<float>(n - 1)) / static_cast<float>(n);
        size = {height / cell.y * cell.x, height};
    }
    grid->SetCellSize(size);
}

} // namespace Vorbex::Tools::UI
