#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/ComponentListenerRef.h"
#include "shop/chest/ChestProduct.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Dovix::Template::Chests::ChestsShop {

using ChestPtr = std::shared_ptr<Vorbex::Services::MetaGame::Chest::ChestProduct>;
using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;

// The lower-case currency name shown beside amounts: "premium", "soft", "coins".
std::string CurrencyName(CURRENCY currency);
// amount + " " + the currency name.
std::string WalletLine(std::int32_t amount, CURRENCY currency);

// One offer of the chest shop: name, icon and price of a chest product in one currency.
class ChestShopComponent : public Engine::Behaviour {
public:
    ChestShopComponent() = default;
    ChestShopComponent(const ChestPtr& chestProduct, CURRENCY chestCurrency) { Init(chestProduct, chestCurrency); }

    void Init(const ChestPtr& chestProduct, CURRENCY chestCurrency);
    // Buys one chest, opened at once; logs what it gave and announces the new wallet amount as "buy".
    void BuyChest();
    // Puts one closed chest of this product into the player's slots.
    void UnlockProduct();

    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Price;

    ChestPtr chest;
    CURRENCY currency = CURRENCY::SOFT;
};

// The chest shop: one offer per chest product, the wallet line of `currency`, and an earn button.
class ChestsShopSceneDovix : public Vorbex::Services::DevTools::Event::ComponentListenerRef {
public:
    static constexpr std::string_view kBuyEvent = "buy";
    static constexpr std::string_view kNoTemplate = "Chest Template was not defined";
    static constexpr std::string_view kNoComponent =
        "The Chest Shop Template does not have a ChestShopComponent script attached";

    void Start() override;
    virtual void InitChest(const ChestPtr& chestProduct);
    // Earns amountToEarn of `currency`, then shows the new wallet.
    void EarnMoney();

    Engine::Ref<Engine::GameObject> ChestsContainer;
    Engine::Ref<Engine::GameObject> ChestTemplate;
    Engine::Ref<Engine::Text> UserNbMoney;
    CURRENCY currency = CURRENCY::SOFT;
    std::int32_t amountToEarn = 0;
};

} // namespace Dovix::Template::Chests::ChestsShop
