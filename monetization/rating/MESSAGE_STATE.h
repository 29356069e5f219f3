#pragma once

#include <cstdint>

namespace Vorbex::Services::MetaGame::Rating {

// The answer of a native dialog.
enum class MESSAGE_STATE : std::int32_t {
    OK = 0,
    YES = 1,
    NO = 2,
    RATED = 3,
    REMIND = 4,
    DECLINED = 5,
    CLOSED = 6,
};

} // namespace Vorbex::Services::MetaGame::Rating
