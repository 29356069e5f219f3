#pragma once

#include <cstdint>

namespace Engine {

// The wall clock, in whole milliseconds since 1970-01-01 00:00:00 UTC. Tests pin it; a pinned clock stays where
// it was put until moved. Callable from any thread.
class Clock {
public:
    static std::int64_t UtcNowMilliseconds();
    // The same instant on the device's local clock: UTC plus the local zone's offset at that instant.
    static std::int64_t LocalNowMilliseconds();

    static void SetForTests(std::int64_t utcMilliseconds);
    static void AdvanceForTests(std::int64_t milliseconds);
    // Back to the system clock.
    static void ResetForTests();
};

} // namespace Engine
