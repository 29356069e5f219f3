#pragma once

#include <cstdint>

namespace Tirvane::Workshop::DisplayUnits {

// One store upgrade's data (a settings asset).
class DisplayUnit {
public:
    class Level {
    public:
        // How the next level is bought.
        enum class Currency : std::int32_t {
            CASH = 0,
            RWD = 1,
        };
    };
};

} // namespace Tirvane::Workshop::DisplayUnits
