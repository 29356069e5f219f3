#pragma once

#include "backend/account/WalletView.h"
#include "backend/metagame/CURRENCY.h"

#include <cstdint>
#include <memory>

namespace Vorbex::Services::MetaGame::Money {

// One currency's balance.
class Wallet {
public:
    Wallet(Shop::CURRENCY currency, std::int32_t amount) : Currency(currency), amount_(amount) {}
    virtual ~Wallet() = default;

    std::int32_t Amount() const { return amount_; }
    // Any amount, negative included; returns it.
    std::int32_t SetBalance(std::int32_t amount);
    // Adds (or, with a negative amount, pays) and returns the new balance. Throws std::runtime_error
    // "You don't have enough " + the currency's name when the balance would go below 0, and OverflowError when it
    // would pass the 32-bit range; the balance is then unchanged.
    std::int32_t AddAmount(std::int32_t amount);
    virtual std::shared_ptr<WalletView> GetView() const;

    Shop::CURRENCY Currency;

private:
    std::int32_t amount_;
};

} // namespace Vorbex::Services::MetaGame::Money
