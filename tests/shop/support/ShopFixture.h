/*
 * Puts a clean account, event bus and shop loader around a shop test, and gives it helpers that
 * work on the local profile. The bus and the loader are reset through static calls, so SetUp
 * clears both before it makes the ScriptedLoader, and TearDown takes things down with the loader
 * first and the account last. Balances are read and set straight on the profile's wallets, while
 * RecordWalletEvents listens on the bus for what the code announces.
 */
#pragma once

#include "backend/account/Account.h"
#include "backend/account/WalletView.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/DovixLog.h"
#include "shop/loader/ShopLoader.h"
#include "shop/money/MoneyController.h"
#include "tests/backend/account/AccountFixture.h"
#include "tests/shop/support/ScriptedLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

// The account layer's fixture (pinned clock, in-memory store, signing secrets, no session: the profile is
// "UserAccount_LOCAL") with the event bus fresh and the shop's loads answered by a script.
class ShopFixture : public BackendTests::AccountFixture {
protected:
    using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
    using MoneyController = Vorbex::Services::MetaGame::Money::MoneyController;
    using WalletView = Vorbex::Services::MetaGame::Money::WalletView;
    using TransactionSource = Vorbex::Services::MetaGame::Money::TransactionSource;
    using DovixLog = Vorbex::Services::UI::Orlacon::DovixLog;
    using LogSource = Vorbex::Services::UI::Orlacon::LogSource;

    void SetUp() override {
        AccountFixture::SetUp();
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
        Vorbex::Services::MetaGame::Shop::ShopLoader::ResetForTests();
        loader = std::make_unique<ScriptedLoader>();
    }
    void TearDown() override {
        // The loader goes while the account layer it was set up on is still there;
        // AccountFixture::TearDown has to stay last.
        loader.reset();
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
        AccountFixture::TearDown();
    }

    static std::int32_t Balance(CURRENCY currency) { return Account::GetMyLocalProfile()->GetWallet(currency)->Amount; }
    // Sets a wallet without an event.
    static void StartWith(CURRENCY currency, std::int32_t amount) {
        Account::GetMyLocalProfile()->SetWalletBalance(currency, amount);
    }
    static void EnableInfoLines(LogSource source) {
        // The filter is new on each call: sources enabled by an earlier call are not copied into
        // it.
        auto filter = std::make_shared<Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject>();
        filter->EnableTag(source, true);
        DovixLog::SetConsoleTagEnablerObject(filter);
    }

    // Every wallet-changed event of the three wallets, in order: the event's name and the amount it carried.
    struct WalletEvents {
        std::vector<std::pair<std::string, std::int32_t>> seen;
    };
    // Call it before the change to be observed. The listeners share ownership of the record, so it
    // stays valid even when the test drops its own pointer.
    std::shared_ptr<WalletEvents> RecordWalletEvents() {
        auto events = std::make_shared<WalletEvents>();
        for (const CURRENCY currency : {CURRENCY::COINS, CURRENCY::PREMIUM, CURRENCY::SOFT}) {
            const std::string name = MoneyController::WalletChangedEvent(currency);
            Vorbex::Services::DevTools::Event::EventDispatcher::Listen<std::shared_ptr<WalletView>>(
                nullptr, name, [events, name](const std::shared_ptr<WalletView>& view) {
                    // An event without a view is kept as -1, so it still shows in the order.
                    events->seen.emplace_back(name, view ? view->Amount : -1);
                });
        }
        return events;
    }

    std::unique_ptr<ScriptedLoader> loader;
};

} // namespace ShopTests
