#include "backend/account/Wallet.h"

#include "foundation/errors/OverflowError.h"

#include <limits>
#include <stdexcept>

namespace Vorbex::Services::MetaGame::Money {

std::int32_t Wallet::SetBalance(std::int32_t amount) {
    amount_ = amount;
    return amount_;
}

std::int32_t Wallet::AddAmount(std::int32_t amount) {
    // In 64 bits: a large earning must not wrap into a refusal, nor a large debt into a balance.
    const std::int64_t result = static_cast<std::int64_t>(amount_) + amount;
    if (result < 0) throw std::runtime_error("You don't have enough " + Shop::ToString(Currency));
    if (result > std::numeric_limits<std::int32_t>::max()) throw OverflowError();
    amount_ = static_cast<std::int32_t>(result);
    return amount_;
}

std::shared_ptr<WalletView> Wallet::GetView() const { return std::make_shared<WalletView>(Currency, amount_); }

} // namespace Vorbex::Services::MetaGame::Money
