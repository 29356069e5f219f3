#pragma once

#include <cstdint>

namespace Vorbex::Services::DevTools::Request {

// The "status" of a backend reply.
enum class VORBEX_STATUS : std::int32_t {
    SUCCESS = 1,
    ERROR = 0,
};

} // namespace Vorbex::Services::DevTools::Request
