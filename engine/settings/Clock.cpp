#include "engine/settings/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Engine {
namespace {

struct ClockState {
    std::atomic<bool> pinned{false};
    std::atomic<std::int64_t> pinnedMilliseconds{0};
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

} // namespace

std::int64_t Clock::UtcNowMilliseconds() {
    auto& state = State();
    if (state.pinned.load(std::memory_order_acquire)) return state.pinnedMilliseconds.load(std::memory_order_acquire);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::LocalNowMilliseconds() {
    const std::int64_t utc = UtcNowMilliseconds();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utc, 1000));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return utc;
    return utc + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

void Clock::SetForTests(std::int64_t utcMilliseconds) {
    auto& state = State();
    state.pinnedMilliseconds.store(utcMilliseconds, std::memory_order_release);
    state.pinned.store(true, std::memory_order_release);
}

void Clock::AdvanceForTests(std::int64_t milliseconds) {
    SetForTests(UtcNowMilliseconds() + milliseconds);
}

void Clock::ResetForTests() { State().pinned.store(false, std::memory_order_release); }

} // namespace Engine
