#include "game/workshop/WorkshopInputManager.h"

namespace Tirvane::Workshop {

std::string ToString(WorkshopInputManager::InputEvent value) {
    using E = WorkshopInputManager::InputEvent;
    switch (value) {
    case E::NONE: return "NONE";
    case E::CRAFT: return "CRAFT";
    case E::OPEN_SHOP: return "OPEN_SHOP";
    case E::CLOSE_SHOP: return "CLOSE_SHOP";
    case E::BOOK: return "BOOK";
    case E::BUY_VIP_HOME: return "BUY_VIP_HOME";
    case E::SHOW_BENCH_UI: return "SHOW_BENCH_UI";
    case E::NO_ADS: return "NO_ADS";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace Tirvane::Workshop
