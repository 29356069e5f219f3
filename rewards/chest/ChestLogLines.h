#pragma once

#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "rewards/chest/OpenChest.h"
#include "shop/money/Transaction.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest::Plexa {

// The engine's log lines of the chest screens.
struct ChestLogLines {
    // prefix + product id + " / " + category id + " / " + quantity for every grant of every opened chest, in
    // order; with withCompensation, "With compensation : " + amount + " / " + CURRENCY after a grant paid in money.
    static void Offers(const std::vector<std::shared_ptr<OpenChest>>& opened, std::string_view prefix,
                       bool withCompensation) {
        for (const auto& chest : opened) {
            if (!chest) continue;
            for (const auto& offered : chest->Content) {
                if (!offered) continue;
                Engine::Log::Info(std::string(prefix) + offered->ProductId.value_or("") + " / " +
                                  offered->CategoryId.value_or("") + " / " + std::to_string(offered->Quantity));
                if (withCompensation && offered->HasMoneyCompensation())
                    Engine::Log::Info("With compensation : " + std::to_string(offered->Transaction->Amount) + " / " +
                                      Shop::ToString(offered->Transaction->Currency));
            }
        }
    }
    static void Error(const std::exception_ptr& error) { Engine::Log::Error(UI::Orlacon::LogText::Of(error)); }
};

} // namespace Vorbex::Services::MetaGame::Chest::Plexa
