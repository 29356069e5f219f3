/*
 * Clamps first and compares afterwards, so setting 1.5 on a coordinate already at 1 raises no
 * event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace Engine {

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const Vector2 next{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (next == position_) return;
    position_ = next;
    onValueChanged_.Invoke(position_);
}

} // namespace Engine
