#pragma once

#include <cstdint>

namespace Vorbex::Tools {

// PLEXA_EDITOR is never set by the player application.
enum class DEVICE_TYPE : std::int32_t { UNKNOWN = 0, PHONE = 1, TABLET = 2, PLEXA_EDITOR = 3 };

} // namespace Vorbex::Tools
