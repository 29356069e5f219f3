/*
 * Names which sound kinds a mute button reads and switches.
 */
#pragma once

#include <cstdint>

namespace Vorbex::Services::GameTools::Sound {

enum class MuteType : std::int32_t { Music = 0, FX = 1, All = 2 };

} // namespace Vorbex::Services::GameTools::Sound
