/*
 * Gives an action a fixed 32-bit number; one is defined.
 */
#pragma once

#include <cstdint>

namespace Vorbex::Services::Security {

enum class ACTION_ID : std::int32_t {
    DISPLAY_REWARDED = 0,
};

} // namespace Vorbex::Services::Security
