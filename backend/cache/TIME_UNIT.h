#pragma once

#include <cstdint>
#include <limits>

namespace Vorbex::Services::DevTools::Cache {

// A unit's length in milliseconds.
enum class TIME_UNIT : std::int64_t {
    Milliseconds = 1,
    Seconds = 1000,
    Minutes = 60000,
    Hours = 3600000,
    Days = 86400000,
    Months = 2592000000, // 30 days
};

// time x timeUnit milliseconds. A product beyond 64 bits saturates (a huge negative count still never expires).
inline std::int64_t LifetimeMilliseconds(std::int64_t time, TIME_UNIT timeUnit) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(time, static_cast<std::int64_t>(timeUnit), &result))
        return time < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return result;
}

} // namespace Vorbex::Services::DevTools::Cache
