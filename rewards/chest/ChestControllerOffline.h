#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/promise/Promise.h"
#include "rewards/chest/OpenChest.h"
#include "rewards/chest/UserChest.h"
#include "rewards/chest/UserChestsSlot.h"
#include "shop/catalogue/OfferedProduct.h"
#include "shop/chest/ChestElement.h"
#include "shop/chest/ChestProduct.h"
#include "shop/chest/Probability.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// The chest feature on the device: the catalogue's chests, the player's slots, activation, acceleration, and the
// openings (free claims, premium openings, purchases). Sends no request of its own. Main thread only.
//
// An opening makes every pick first (entry, level, product of each draw of each chest); a failing pick rejects
// with nothing paid and nothing granted. Then the payment, every grant and the owned chest's removal happen in one
// synchronous step; a grant that fails after the payment credits the payment back.
class ChestControllerOffline {
public:
    using ChestPtr = std::shared_ptr<ChestProduct>;
    using UserChestPtr = std::shared_ptr<UserChest>;
    using SlotPtr = std::shared_ptr<UserChestsSlot>;
    using OpenChestList = std::vector<std::shared_ptr<OpenChest>>;
    using OfferedList = std::vector<std::shared_ptr<Shop::OfferedProduct>>;
    using CURRENCY = Shop::CURRENCY;

    static constexpr std::string_view kNotActivated = "Chest not activated";
    static constexpr std::string_view kTimeNotOver = "Chest, activation time not over";
    static constexpr std::string_view kNoDraws = "Offer chest : No ShopProducts were found in the chest ";
    static constexpr std::string_view kNotOwned = "This chest is not one of the player's chests";
    static constexpr std::string_view kBeingOpened = "This chest is already being opened";

    static Engine::Promise<std::vector<ChestPtr>> GetChests();
    static Engine::Promise<ChestPtr> GetChest(const std::string& productId);

    // The record the data cache holds (the same object on every call), or a new empty one, stored once a chest is
    // added to it; also when the stored record could not be read.
    static SlotPtr GetMine();
    // Starts (or restarts) the chest's countdown from now and saves the record.
    static SlotPtr ActivateOne(const UserChestPtr& chest);
    static Engine::Promise<OpenChestList> ClaimOne(const UserChestPtr& chest);
    // Opens one of the record's chests and removes it. Refuses a chest that is not the record's own object or
    // that is already being opened.
    static Engine::Promise<OpenChestList> OpenUserChests(const UserChestPtr& chest, std::int32_t quantity);
    // Premium price: the acceleration price when activated, the full opening price otherwise.
    static Engine::Promise<OpenChestList> OpenWithCurrency(const UserChestPtr& chest);
    // Free and unlimited; the remaining time never goes below 0.
    static Engine::Promise<UserChestPtr> AccelerateOne(const UserChestPtr& chest);
    // One price whatever the quantity; the chests are opened at once and never enter the slots.
    static Engine::Promise<OpenChestList> Buy(const ChestPtr& chest, CURRENCY currency, std::int32_t quantity);
    static SlotPtr UnlockClosed(const ChestPtr& chest, std::int32_t quantity);

    // Opens quantity chests of the product, one after the other, without payment.
    static Engine::Promise<OpenChestList> Open(const ChestPtr& chest, std::int32_t quantity);
    static Engine::Promise<OpenChestList> OpenSequentiallyOne(const ChestPtr& chest, std::int32_t quantity,
                                                              std::shared_ptr<OpenChestList> openChests);
    // Draws index onward of one opening, appended to products.
    static Engine::Promise<OfferedList> OfferRandomShopProduct(const ChestPtr& chest, std::size_t index,
                                                               std::shared_ptr<OfferedList> products);
    static std::shared_ptr<Probability> GetRandomShopProductCategory(const ChestElement& chestElement);
    static std::int32_t GetRandomCategoryLevel(const std::vector<std::int32_t>& levelProbabilities);
};

} // namespace Vorbex::Services::MetaGame::Chest
