#pragma once

#include <cstdint>

namespace Vorbex::Services::UI::Orlacon {

// The level of a tagged line.
enum class LogType : std::int32_t {
    Log = 0, // information
    Warning = 1,
    Error = 2,
};

} // namespace Vorbex::Services::UI::Orlacon
