#pragma once

#include <cstdint>

namespace Vorbex::Services::GameTools::Sound::models {

// Which registry list a sound belongs to and which mute flag applies to it.
enum class SoundType : std::int32_t { FX = 0, Music = 1 };

const char* ToString(SoundType type);

} // namespace Vorbex::Services::GameTools::Sound::models
