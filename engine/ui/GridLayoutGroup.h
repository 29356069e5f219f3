#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"

#include <cstdint>

namespace Engine {

// A grid layout's settings: cell size, spacing and how many columns or rows it keeps. Kept as data: children are
// not placed.
class GridLayoutGroup : public Behaviour {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size) { cellSize_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing) { spacing_ = spacing; }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    // At least 1.
    std::int32_t ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(std::int32_t count) { constraintCount_ = count < 1 ? 1 : count; }

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    std::int32_t constraintCount_ = 2;
};

} // namespace Engine
