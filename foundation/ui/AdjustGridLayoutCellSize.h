#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace Vorbex::Tools::UI {

// Sizes the cells of the grid layout on its object so that they fill the grid's width (fixed columns), height
// (fixed rows) or, on both axes, the largest cells that let every child fit, keeping the cells' aspect ratio.
class AdjustGridLayoutCellSize : public Engine::Behaviour {
public:
    bool adjustBothAxis = false;
    std::int32_t maxConstraintCount = 0;
    Engine::Ref<Engine::RectTransform> layoutRect;

    // The grid layout of this object, found on first use.
    Engine::Ref<Engine::GridLayoutGroup> gridlayout();

    void OnEnable() override;
    // Nothing for a flexible grid.
    void UpdateCellSize();

private:
    Engine::Ref<Engine::GridLayoutGroup> _gridlayout;
};

} // namespace Vorbex::Tools::UI
