#pragma once

#include <cstdint>

namespace Vorbex::Services::MetaGame::Ranking {

// The scope of a board read.
enum class RANKS_TYPE : std::int32_t { GLOBAL = 0, FRIENDS = 1, MIXED = 2 };

} // namespace Vorbex::Services::MetaGame::Ranking
