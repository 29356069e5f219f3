#pragma once

#include <cstdint>

namespace Vorbex::Services::MetaGame::Money {

// Why money moved; written as its number.
enum class TransactionSource : std::int32_t { NONE = 0, GIFT = 1, PAYMENT = 2 };

} // namespace Vorbex::Services::MetaGame::Money
