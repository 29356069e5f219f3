#pragma once

#include "backend/metagame/CURRENCY.h"

#include <cstdint>

namespace Vorbex::Services::MetaGame::Money {

// One wallet's balance as it was when the view was taken; later changes of the wallet do not reach it.
class WalletView {
public:
    WalletView(Shop::CURRENCY currency, std::int32_t amount) : Currency(currency), Amount(amount) {}

    Shop::CURRENCY Currency;
    std::int32_t Amount;
};

} // namespace Vorbex::Services::MetaGame::Money
