#pragma once

#include "backend/metagame/CURRENCY.h"

#include <string>

namespace Dovix::VorbexSDK::Services::MetaGame::Shop::Model {

// The currencies' wire names, as JSON and requests carry them.
class CURRENCY_METHODS {
public:
    // "premium_currency", "soft_currency", "coins", "IAP"; NONE and any value outside the enumeration give "coins".
    static std::string GetString(Vorbex::Services::MetaGame::Shop::CURRENCY currency);
};

} // namespace Dovix::VorbexSDK::Services::MetaGame::Shop::Model
