#include "engine/input/Input.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {
struct InputState {
    Vector3 mouse{0.0f, 0.0f, 0.0f};
    std::vector<Touch> touches;
};
InputState& State() {
    static InputState state;
    return state;
}
} // namespace

Vector3 Input::MousePosition() { return State().mouse; }
void Input::SetMousePosition(const Vector3& position) { State().mouse = position; }
std::int32_t Input::TouchCount() { return static_cast<std::int32_t>(State().touches.size()); }

Touch Input::GetTouch(std::int32_t index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<std::int32_t>(touches.size()))
        throw std::out_of_range("Index out of bounds: " + std::to_string(index));
    return touches[static_cast<std::size_t>(index)];
}

void Input::SetTouches(std::vector<Touch> touches) { State().touches = std::move(touches); }

Vector2 Input::PointerPosition() {
    const auto& state = State();
    if (!state.touches.empty()) return state.touches.front().position;
    return {state.mouse.x, state.mouse.y};
}

void Input::ResetForTests() { State() = InputState(); }

} // namespace Engine
