#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The wall clock, in whole milliseconds since 1970-01-01 00:00:00 UTC. Tests pin it; a pinned clock stays where
// it was put until moved. Callable from any thread.
//
// The local zone is the system's until a test sets one as a POSIX TZ text ("CET-1CEST,M3.5.0,M10.5.0/3": the
// standard name and its offset west of Greenwich, then optionally the daylight-saving name, its offset (one hour
// less by default) and the two changes as Jn, n or Mm.w.d with an optional /time, 02:00 by default; without
// changes the US rules M3.2.0,M11.1.0 hold). It reads no zone files and may be changed at any time.
class Clock {
public:
    static std::int64_t UtcNowMilliseconds();
    // The same instant on the device's local clock: UTC plus the local zone's offset at that instant.
    static std::int64_t LocalNowMilliseconds();
    // The local zone's offset east of Greenwich at a UTC instant, daylight saving included.
    static std::int64_t LocalOffsetMilliseconds(std::int64_t utcMilliseconds);

    static void SetForTests(std::int64_t utcMilliseconds);
    static void AdvanceForTests(std::int64_t milliseconds);
    // Throws std::invalid_argument for a text that is not a POSIX TZ zone; the zone in use is then kept.
    static void SetLocalZoneForTests(std::string_view posixZone);
    // Back to the system clock and the system's zone.
    static void ResetForTests();
};

} // namespace Engine
