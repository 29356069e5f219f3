/*
 * Keeps a width, height and density that code can set at run time, and falls back to the settings
 * while a slot is empty. Getters copy the slot under the mutex and release it before asking
 * Settings, so the two locks are never held together.
 */
#include "engine/settings/Screen.h"

#include "engine/settings/Settings.h"

#include <mutex>
#include <optional>

namespace Engine {
namespace {

struct ScreenState {
    std::mutex mutex;
    // Empty means "not set", which keeps an explicit 0 distinct from it.
    std::optional<std::int32_t> width, height;
    std::optional<float> dpi;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

template <class T>
std::optional<T> Read(const std::optional<T>& slot) {
    // The slot arrives by reference, so its content is first read here, under the lock.
    std::lock_guard lock(State().mutex);
    return slot;
}

template <class T>
void Write(std::optional<T>& slot, T value) {
    std::lock_guard lock(State().mutex);
    slot = value;
}

} // namespace

std::int32_t Screen::Width() {
    if (auto v = Read(State().width)) return *v;
    return Settings::GetInt("screen-width", 0);
}
void Screen::SetWidth(std::int32_t pixels) { Write(State().width, pixels); }

std::int32_t Screen::Height() {
    if (auto v = Read(State().height)) return *v;
    return Settings::GetInt("screen-height", 0);
}
void Screen::SetHeight(std::int32_t pixels) { Write(State().height, pixels); }

float Screen::Dpi() {
    if (auto v = Read(State().dpi)) return *v;
    return Settings::GetFloat("screen-dpi", 0.0f);
}
void Screen::SetDpi(float dotsPerInch) { Write(State().dpi, dotsPerInch); }

void Screen::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().width.reset();
    State().height.reset();
    State().dpi.reset();
}

} // namespace Engine
