#pragma once

#include <string_view>

namespace Vorbex::Services::MetaGame::Chest {

// Where the player's chests live: the data-cache entry of the slot record.
class ChestController {
public:
    static constexpr std::string_view CACHE_KEY = "MY_CHESTS";
};

} // namespace Vorbex::Services::MetaGame::Chest
