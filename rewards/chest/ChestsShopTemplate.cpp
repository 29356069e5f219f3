/*
 * Runs the chest shop screen. On start the scene component asks for the chests and makes one offer
 * from the template for each, and separately asks for the profile to fill the wallet line. An
 * offer buys through ChestControllerOffline, reads the profile again and triggers the "buy" event
 * with the new amount, which the scene component listens for; the two share no direct reference.
 * Results arrive through promises, so callbacks hold references and test them before touching the
 * screen.
 */
#include "rewards/chest/ChestsShopTemplate.h"

#include "backend/account/Account.h"
#include "backend/account/WalletView.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/texture/Sprite.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/log/LogText.h"
#include "rewards/chest/ChestControllerOffline.h"
#include "rewards/chest/ChestLogLines.h"
#include "shop/scene/ShopSceneObjects.h"
#include "shop/money/MoneyController.h"

#include <cctype>
#include <exception>
#include <stdexcept>

namespace Dovix::Template::Chests::ChestsShop {

namespace {

using Vorbex::Services::DevTools::Event::EventDispatcher;
using Vorbex::Services::MetaGame::Account;
using Vorbex::Services::MetaGame::Chest::ChestControllerOffline;
using Vorbex::Services::MetaGame::Chest::Plexa::ChestLogLines;
using Vorbex::Services::MetaGame::Money::MoneyController;
using Vorbex::Services::MetaGame::Money::TransactionSource;
using Vorbex::Services::MetaGame::Money::WalletView;

} // namespace

std::string CurrencyName(CURRENCY currency) {
    std::string name = Vorbex::Services::MetaGame::Shop::ToString(currency);
    // The cast to unsigned char keeps std::tolower defined for characters whose char value is
    // negative.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// An amount of 250 in SOFT reads "250 soft". The amount is not grouped or shortened.
std::string WalletLine(std::int32_t amount, CURRENCY currency) {
    return std::to_string(amount) + " " + CurrencyName(currency);
}

// Both fields are stored before the null check, so a null chest replaces the former product but
// leaves the texts and icon as they were. Each widget is optional.
void ChestShopComponent::Init(const ChestPtr& chestProduct, CURRENCY chestCurrency) {
    chest = chestProduct;
    currency = chestCurrency;
    if (!chest) return;
    if (Name) Name->SetText(chest->Name.value_or(""));
    if (Price) Price->SetText("Buy for " + std::to_string(chest->GetPrice(currency)) + " " + CurrencyName(currency));
    // The callback keeps the image reference rather than this component, since the icon may arrive
    // after the offer is gone.
    const Engine::Ref<Engine::Image> icon = Icon;
    chest->GetIcon().Done(
        [icon](const std::shared_ptr<Engine::Sprite>& sprite) {
            if (icon) icon->SetSprite(sprite);
        },
        [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

// Product and currency are copied first, so a later Init on this offer cannot change what the
// callbacks log or which wallet they read.
void ChestShopComponent::BuyChest() {
    const ChestPtr product = chest;
    const CURRENCY paid = currency;
    ChestControllerOffline::Buy(product, paid, 1)
        .Then([product, paid](const ChestControllerOffline::OpenChestList& opened) {
            Engine::Log::Info("YES ! Buy " + product->Name.value_or(""));
            ChestLogLines::Offers(opened, "Offer product : ", true);
            // Returning the inner promise makes the chain wait for the profile and sends its
            // failure to the same error handler as a failed purchase. By then the chest is already
            // bought, so such a failure costs only the wallet update.
            return Account::GetProfile(false, false).Then([paid](const Account::SelfUserPtr& profile) {
                const auto wallet = profile ? profile->GetWallet(paid) : nullptr;
                // The cast fixes the event's argument type to the std::int32_t that Start listens
                // for. A missing profile or wallet is announced as 0.
                EventDispatcher::Trigger(std::string(ChestsShopSceneDovix::kBuyEvent),
                                         static_cast<std::int32_t>(wallet ? wallet->Amount : 0));
            });
        })
        .Done([] {}, [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

// Works synchronously, without a promise, and triggers no event, so the wallet line is not
// refreshed.
void ChestShopComponent::UnlockProduct() {
    const auto slots = ChestControllerOffline::UnlockClosed(chest, 1);
    Engine::Log::Info("YES ! Unlock " + (slots ? slots->ToString() : std::string()));
}

void ChestsShopSceneDovix::Start() {
    // Checked before any request or listener is started, so a scene without a template stops here
    // with nothing pending.
    if (!ChestTemplate) throw std::runtime_error(std::string(kNoTemplate));
    const Engine::Ref<ChestsShopSceneDovix> self(this);
    ChestControllerOffline::GetChests().Done(
        [self](const std::vector<ChestPtr>& chests) {
            if (!self) return;
            for (const auto& product : chests) self->InitChest(product);
        },
        [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
    Account::GetProfile(false, false)
        .Done(
            [self](const Account::SelfUserPtr& profile) {
                if (!self || !self->UserNbMoney || !profile) return;
                const auto wallet = profile->GetWallet(self->currency);
                self->UserNbMoney->SetText(WalletLine(wallet ? wallet->Amount : 0, self->currency));
            },
            [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
    // The event carries an amount but no currency, and the line is labelled with this scene's own.
    // That holds because InitChest gives each offer the same currency; an offer in another one
    // would show its amount under the wrong name.
    EventDispatcher::Listen<std::int32_t>(this, std::string(kBuyEvent), [this](std::int32_t amount) {
        if (UserNbMoney) UserNbMoney->SetText(WalletLine(amount, currency));
    });
}

void ChestsShopSceneDovix::InitChest(const ChestPtr& chestProduct) {
    const auto offer =
        Vorbex::Services::MetaGame::Shop::ShopSceneObjects::InstantiateWith<ChestShopComponent>(ChestTemplate,
                                                                                              ChestsContainer,
                                                                                              kNoComponent);
    // The copy comes from a template that may be inactive, as in the demo scene, so it has to be
    // switched on explicitly.
    offer->GetGameObject()->SetActive(true);
    offer->Init(chestProduct, currency);
}

// The wallet line is set straight from the wallet that Earn returns, with no profile read and no
// "buy" event. A null wallet leaves the old text.
void ChestsShopSceneDovix::EarnMoney() {
    const Engine::Ref<ChestsShopSceneDovix> self(this);
    MoneyController::Earn(currency, amountToEarn, TransactionSource::NONE)
        .Done(
            [self](const std::shared_ptr<WalletView>& wallet) {
                if (self && self->UserNbMoney && wallet)
                    self->UserNbMoney->SetText(WalletLine(wallet->Amount, self->currency));
            },
            [](const std::exception_ptr& error) { ChestLogLines::Error(error); });
}

} // namespace Dovix::Template::Chests::ChestsShop
