#pragma once

#include <cstdint>
#include <string>

namespace Vorbex::Services::ExternalServices::Ads {

// How far the ad network's start-up has come.
enum class INIT_STATE : std::int32_t {
    START = 0,
    FAILED = 1,
    DONE = 2,
    RETRY = 3,
};

// "START", "FAILED", "DONE", "RETRY"; the decimal text for a number that names no state.
std::string InitStateName(INIT_STATE state);

} // namespace Vorbex::Services::ExternalServices::Ads
