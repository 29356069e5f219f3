/*
 * Keeps one shared input state and lets scripted events change it frame by frame. The press, move,
 * release and scroll calls only queue an event; BeginFrame, which Queue installs as the frame
 * loop's start hook, applies the queue to the held, down and up sets that the getters read.
 * SetMousePosition and SetTouches bypass the queue and take effect at once.
 */
#include "engine/input/Input.h"

#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

// The pointer's buttons count as more keys in the per-frame sets: button b is -1 - b.
constexpr std::int32_t kPointerButton = -1;
constexpr std::int32_t kSecondButton = -2;

// Maps 0 to -1 and 1 to -2; another button gives 0, which the getters treat as no button. The
// named key codes are not negative, so buttons and keys can share the sets.
std::int32_t ButtonCode(std::int32_t button) { return button == 0 || button == 1 ? -1 - button : 0; }

struct ScriptedEvent {
    enum class Kind { Press, Move, Release, Scroll } kind;
    std::int32_t key; // kPointerButton for the pointer
    // For a scroll, x holds the notches.
    Vector2 position;
};

struct InputState {
    Vector3 mouse{0.0f, 0.0f, 0.0f};
    std::vector<Touch> touches;
    // held lasts from press to release; down and up last until the next BeginFrame.
    std::vector<std::int32_t> held, down, up;
    Vector2 motion{0.0f, 0.0f};
    float scroll = 0.0f;
    std::deque<ScriptedEvent> queue;
};

InputState& State() {
    static InputState state;
    return state;
}

bool Contains(const std::vector<std::int32_t>& keys, std::int32_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Applies queued events until the queue is empty or one would change a key twice. With a press and
// a release of A queued together, this frame has A in down and held, the release stays at the
// front, and the next frame has A in up.
void BeginFrame() {
    InputState& state = State();
    state.down.clear();
    state.up.clear();
    state.scroll = 0.0f;
    // Taken before the events are applied, so motion is the net move: x going from 10 to 30 to 25
    // in one frame gives 15.
    const Vector2 before(state.mouse.x, state.mouse.y);
    while (!state.queue.empty()) {
        const ScriptedEvent event = state.queue.front();
        if (event.kind == ScriptedEvent::Kind::Scroll) {
            state.scroll += event.position.x;
            state.queue.pop_front();
            continue;
        }
        if (event.kind == ScriptedEvent::Kind::Move) {
            state.mouse = Vector3(event.position, 0.0f);
            state.queue.pop_front();
            continue;
        }
        // Checked before the pop, so the event stays queued. Everything behind it waits too, moves
        // and scrolls included, which keeps the script's order.
        if (Contains(state.down, event.key) || Contains(state.up, event.key)) break;
        state.queue.pop_front();
        const bool held = Contains(state.held, event.key);
        if (event.kind == ScriptedEvent::Kind::Press) {
            // The position is taken even when the button is already held and the press itself is
            // dropped.
            if (event.key == kPointerButton) state.mouse = Vector3(event.position, 0.0f);
            if (held) continue;
            state.held.push_back(event.key);
            state.down.push_back(event.key);
        } else {
            if (!held) continue;
            state.held.erase(std::find(state.held.begin(), state.held.end(), event.key));
            state.up.push_back(event.key);
        }
    }
    state.motion = Vector2(state.mouse.x, state.mouse.y) - before;
}

// The hook is set again with each event, so scripting needs no separate setup call.
void Queue(ScriptedEvent event) {
    FrameLoop::SetFrameStartHook(&BeginFrame);
    State().queue.push_back(event);
}

std::int32_t Code(KeyCode key) { return static_cast<std::int32_t>(key); }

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

bool Input::GetMouseButtonDown(std::int32_t button) {
    // The test for 0 matters because KeyCode::None is also 0: without it, button 5 would read as
    // pressed after PressKey(KeyCode::None).
    return ButtonCode(button) != 0 && Contains(State().down, ButtonCode(button));
}
bool Input::GetMouseButton(std::int32_t button) {
    return ButtonCode(button) != 0 && Contains(State().held, ButtonCode(button));
}
bool Input::GetMouseButtonUp(std::int32_t button) {
    return ButtonCode(button) != 0 && Contains(State().up, ButtonCode(button));
}
Vector2 Input::PointerMotion() { return State().motion; }
float Input::ScrollDelta() { return State().scroll; }
bool Input::GetKeyDown(KeyCode key) { return Contains(State().down, Code(key)); }
bool Input::GetKey(KeyCode key) { return Contains(State().held, Code(key)); }
bool Input::GetKeyUp(KeyCode key) { return Contains(State().up, Code(key)); }

void Input::PressPointer(const Vector2& position) {
    Queue({ScriptedEvent::Kind::Press, kPointerButton, position});
}
void Input::MovePointer(const Vector2& position) { Queue({ScriptedEvent::Kind::Move, kPointerButton, position}); }
void Input::ReleasePointer() { Queue({ScriptedEvent::Kind::Release, kPointerButton, {}}); }
void Input::PressSecondButton() { Queue({ScriptedEvent::Kind::Press, kSecondButton, {}}); }
void Input::ReleaseSecondButton() { Queue({ScriptedEvent::Kind::Release, kSecondButton, {}}); }
void Input::Scroll(float notches) { Queue({ScriptedEvent::Kind::Scroll, 0, {notches, 0.0f}}); }
void Input::PressKey(KeyCode key) { Queue({ScriptedEvent::Kind::Press, Code(key), {}}); }
void Input::ReleaseKey(KeyCode key) { Queue({ScriptedEvent::Kind::Release, Code(key), {}}); }

// Drops queued events and touches too; the frame-start hook is not removed here.
void Input::ResetForTests() { State() = InputState(); }

} // namespace Engine
