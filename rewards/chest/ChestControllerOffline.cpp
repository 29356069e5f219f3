/*
 * Opens chests on the player's side: it draws the prizes, takes the payment, grants the products
 * and updates the cached slot record. The public openings meet in OpenPaid, which finishes the
 * picks of the whole quantity before it pays and grants, so a failed draw costs nothing. Openings
 * of an owned chest first pass OpenOwned, which checks that the record contains the chest and
 * holds it in a shared list until the promise settles. Draws and grants are asynchronous and step
 * from one index to the next, carrying their results in shared lists.
 */
#include "rewards/chest/ChestControllerOffline.h"

#include "backend/application/ApplicationController.h"
#include "backend/cache/DataCache.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/random/WeightedRandomizer.h"
#include "rewards/chest/ChestController.h"
#include "rewards/chest/ChestsModule.h"
#include "shop/chest/ChestSDK.h"
#include "shop/controller/ShopController.h"
#include "shop/money/MoneyController.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Chest {

using DevTools::Cache::DataCache;
using Libs::JSON::JSONNode;
using Money::MoneyController;
using Money::TransactionSource;
using Nimbrel::ApplicationController;
using Shop::ShopController;
using Tools::Extensions::WeightedRandomizer;

using OpenChestList = ChestControllerOffline::OpenChestList;
using OfferedList = ChestControllerOffline::OfferedList;
using ChestPtr = ChestControllerOffline::ChestPtr;
using UserChestPtr = ChestControllerOffline::UserChestPtr;
using OpenChests = Engine::Promise<OpenChestList>;
using CURRENCY = ChestControllerOffline::CURRENCY;

namespace {

template <class T>
Engine::Promise<T> Refused(std::string_view message) {
    return Engine::Promise<T>::Rejected(std::runtime_error(std::string(message)));
}

// One draw decided: the entry (its category and quantity) and the product of the picked level.
struct Pick {
    std::shared_ptr<Probability> entry;
    ShopController::ProductPtr product;
};
using Picks = std::vector<Pick>;
using Openings = std::vector<Picks>;

// Draws from the elements at index and beyond, calling itself from the continuation so that one
// draw ends before the next begins. Nothing is paid or granted here. An empty element list
// resolves with no picks, whereas a chest without an element list is refused.
Engine::Promise<std::shared_ptr<Picks>> PickDraws(const ChestPtr& chest, std::size_t index,
                                                  std::shared_ptr<Picks> picks) {
    using Result = Engine::Promise<std::shared_ptr<Picks>>;
    if (!chest) return Refused<std::shared_ptr<Picks>>("No chest to open");
    if (!chest->ChestElements)
        return Refused<std::shared_ptr<Picks>>(std::string(ChestControllerOffline::kNoDraws) +
                                               chest->Name.value_or(std::string()));
    if (!picks) picks = std::make_shared<Picks>();
    const auto& elements = *chest->ChestElements;
    if (index >= elements.size()) return Result::Resolved(picks);

    // A null element is treated as one without entries instead of being dereferenced. The object
    // is static so that the reference below can bind to it without a copy.
    static const ChestElement kNoEntries;
    const ChestElement& element = elements[index] ? *elements[index] : kNoEntries;
    std::shared_ptr<Probability> entry;
    std::int32_t level = 0;
    // The first draw runs straight from the caller, not inside a continuation, so a throw is
    // turned into a rejection to keep failures on the promise.
    try {
        entry = ChestControllerOffline::GetRandomShopProductCategory(element);
        level = ChestControllerOffline::GetRandomCategoryLevel(element.LevelProbabilities);
    } catch (...) {
        return Result::Rejected(std::current_exception());
    }
    return ShopController::GetRandomShopProductByLevelAndCategory(entry->CategoryId.value_or(std::string()),
                                                                  static_cast<Shop::ShopProduct::LEVELS>(level))
        .Then([chest, index, picks, entry](const ShopController::ProductPtr& product) -> Result {
            // The grant would refuse it, but only after the payment.
            if (entry->Quantity < 1) return Refused<std::shared_ptr<Picks>>(ShopController::kQuantityBelowOne);
            picks->push_back({entry, product});
            return PickDraws(chest, index + 1, picks);
        });
}

// The picks of `quantity` openings, one opening after the other.
Engine::Promise<std::shared_ptr<Openings>> PickOpenings(const ChestPtr& chest, std::int32_t quantity,
                                                        std::shared_ptr<Openings> openings) {
    if (!openings) openings = std::make_shared<Openings>();
    // The count falls by one per opening: 2 becomes 1, then 0, which resolves with two entries.
    // Zero or less resolves at once with the list as it stands.
    if (quantity <= 0) return Engine::Promise<std::shared_ptr<Openings>>::Resolved(openings);
    // The null list gives this opening picks of its own, apart from those of the opening before.
    return PickDraws(chest, 0, nullptr).Then([chest, quantity, openings](const std::shared_ptr<Picks>& picks) {
        openings->push_back(*picks);
        return PickOpenings(chest, quantity - 1, openings);
    });
}

// The next unlock starts in the continuation of the one before, so the offered products keep the
// order of the picks and a rejection stops the rest.
Engine::Promise<std::shared_ptr<OfferedList>> GrantDraws(std::shared_ptr<const Picks> picks, std::size_t index,
                                                         std::shared_ptr<OfferedList> offered) {
    if (index >= picks->size()) return Engine::Promise<std::shared_ptr<OfferedList>>::Resolved(offered);
    const Pick& pick = (*picks)[index];
    return ShopController::UnlockShopProduct(pick.product->CategoryId.value_or(std::string()),
                                             pick.product->ProductId.value_or(std::string()), pick.entry->Quantity,
                                             CURRENCY::COINS)
        .Then([picks, index, offered](const ShopController::OfferedProductPtr& product) {
            offered->push_back(product);
            return GrantDraws(picks, index + 1, offered);
        });
}

Engine::Promise<std::shared_ptr<OpenChestList>> GrantOpenings(const ChestPtr& chest,
                                                              std::shared_ptr<const Openings> openings,
                                                              std::size_t index,
                                                              std::shared_ptr<OpenChestList> opened) {
    if (index >= openings->size()) return Engine::Promise<std::shared_ptr<OpenChestList>>::Resolved(opened);
    // A shared copy of this opening's picks, which outlives the call while the grants are still
    // running.
    auto picks = std::make_shared<const Picks>((*openings)[index]);
    // A new offered list per opening keeps the results apart: two openings of three draws give two
    // OpenChest records of three products, not one of six.
    return GrantDraws(picks, 0, std::make_shared<OfferedList>())
        .Then([chest, openings, index, opened](const std::shared_ptr<OfferedList>& offered) {
            opened->push_back(std::make_shared<OpenChest>(*chest, *offered));
            return GrantOpenings(chest, openings, index + 1, opened);
        });
}

// What an opening costs; no charge for a free one. The price is read when the payment is made.
struct Charge {
    // False by default, so a plain Charge{} is a free opening and its price function may stay
    // empty. When this is true the function must be set, because OpenPaid calls it.
    bool charged = false;
    CURRENCY currency = CURRENCY::NONE;
    std::function<std::int32_t()> price;
};

// Every pick first; then payment, grants and the owned chest's removal in one step. A failed grant credits the
// payment back.
OpenChests OpenPaid(const ChestPtr& chest, std::int32_t quantity, Charge charge, UserChestPtr owned,
                    std::shared_ptr<OpenChestList> opened) {
    // A list that was passed in is extended, so its earlier results stay in front and are part of
    // what the promise resolves with.
    if (!opened) opened = std::make_shared<OpenChestList>();
    return PickOpenings(chest, quantity, nullptr)
        .Then([chest, charge, owned, opened](const std::shared_ptr<Openings>& openings) -> OpenChests {
            // Kept for the error path, so that the credit is the sum that was paid and not a price
            // worked out again later.
            std::int32_t price = 0;
            Engine::Promise<void> paid = Engine::Promise<void>::Resolved();
            if (charge.charged) {
                // A price function that throws rejects here, before Pay is reached.
                try {
                    price = charge.price();
                } catch (...) {
                    return OpenChests::Rejected(std::current_exception());
                }
                paid = MoneyController::Pay(charge.currency, price, TransactionSource::NONE)
                           .Then([](const MoneyController::WalletViewPtr&) {});
            }
            const CURRENCY currency = charge.currency;
            // A price of zero or below still goes through Pay but leaves nothing to credit back.
            const bool refund = charge.charged && price > 0;
            // The error handler belongs to the grants inside this continuation, so a rejected
            // payment skips both the grants and the credit.
            return paid.Then([chest, openings, owned, opened, currency, refund, price]() {
                return GrantOpenings(chest, openings, 0, opened)
                    .Then(
                        [owned](const std::shared_ptr<OpenChestList>& list) -> OpenChests {
                            // The owned chest leaves the record after the last grant, so a failed
                            // grant keeps it there. The record is fetched anew because the draws
                            // and the payment may have taken time.
                            if (owned) ChestControllerOffline::GetMine()->RemoveChest(owned);
                            return OpenChests::Resolved(*list);
                        },
                        [currency, refund, price](const std::exception_ptr& error) -> OpenChests {
                            // The credit is started without waiting for it, and its own failure is
                            // swallowed, so the caller gets the error of the grant.
                            if (refund)
                                MoneyController::Earn(currency, price, TransactionSource::NONE)
                                    .Then([](const MoneyController::WalletViewPtr&) {},
                                          [](const std::exception_ptr&) {});
                            return OpenChests::Rejected(error);
                        });
            });
        });
}

// The owned chests whose opening is under way; a second press on one of them is refused.
std::vector<std::weak_ptr<UserChest>>& Opening() {
    // One list shared by the owned openings. Weak pointers let it note a chest without keeping it
    // alive.
    static std::vector<std::weak_ptr<UserChest>> opening;
    return opening;
}

bool IsOpening(const UserChestPtr& chest) {
    auto& opening = Opening();
    // Expired entries are cleared first, so the list does not grow with chests that no longer
    // exist. The comparison after that is by object, not by content.
    opening.erase(std::remove_if(opening.begin(), opening.end(), [](const auto& weak) { return weak.expired(); }),
                  opening.end());
    return std::any_of(opening.begin(), opening.end(), [&](const auto& weak) { return weak.lock() == chest; });
}

// Refuses what is not one of the record's own chests or is being opened; otherwise holds the chest for `open`.
OpenChests OpenOwned(const UserChestPtr& chest, const std::function<OpenChests()>& open) {
    const auto mine = ChestControllerOffline::GetMine();
    // std::find compares pointers, so the caller must pass the very object held by the record;
    // another chest with equal data is refused as not owned.
    if (!chest || std::find(mine->UserChests.begin(), mine->UserChests.end(), chest) == mine->UserChests.end())
        return Refused<OpenChestList>(ChestControllerOffline::kNotOwned);
    if (IsOpening(chest)) return Refused<OpenChestList>(ChestControllerOffline::kBeingOpened);
    // Entered before open runs, so a second call made while the first is under way is refused.
    Opening().push_back(chest);
    // open has to report failure through its promise, since the hold is released by the Finally
    // attached to it.
    OpenChests opened = open();
    const std::weak_ptr<UserChest> held = chest;
    // Runs after success and after failure alike, so a chest whose opening was rejected can be
    // tried again.
    return opened.Finally([held] {
        auto& opening = Opening();
        const auto chest = held.lock();
        opening.erase(std::remove_if(opening.begin(), opening.end(),
                                     [&](const auto& weak) { return weak.expired() || weak.lock() == chest; }),
                      opening.end());
    });
}

} // namespace

Engine::Promise<std::vector<ChestPtr>> ChestControllerOffline::GetChests() { return ChestSDK::GetChests(false); }

Engine::Promise<ChestPtr> ChestControllerOffline::GetChest(const std::string& productId) {
    return ChestSDK::GetChest(productId, false);
}

ChestControllerOffline::SlotPtr ChestControllerOffline::GetMine() {
    const std::string key(ChestController::CACHE_KEY);
    if (DataCache::HasDataKey(key)) {
        // An entry that could not be read is dropped by the cache: the player starts again from an empty record.
        if (auto mine = DataCache::GetOne<UserChestsSlot>(key)) return mine;
    }
    // This new record is not put in the cache here, so two calls without a cached entry return
    // different objects.
    return std::make_shared<UserChestsSlot>();
}

ChestControllerOffline::SlotPtr ChestControllerOffline::ActivateOne(const UserChestPtr& chest) {
    auto mine = GetMine();
    mine->ActivateOneUserChest(chest);
    return mine;
}

OpenChests ChestControllerOffline::ClaimOne(const UserChestPtr& chest) {
    // An activation time of zero or below counts as not activated.
    if (!chest || !(chest->ActivatedAt > 0)) return Refused<OpenChestList>(kNotActivated);
    // The wait is over at exactly zero: a remaining time of 1 is refused, 0 goes on to the free
    // opening.
    if (chest->GetTimeRemaining() > 0) return Refused<OpenChestList>(kTimeNotOver);
    return OpenUserChests(chest, 1);
}

OpenChests ChestControllerOffline::OpenUserChests(const UserChestPtr& chest, std::int32_t quantity) {
    // The chest is passed twice, as the one to draw from and as the owned one to remove. A
    // quantity above one repeats the draws, but the removal happens once.
    return OpenOwned(chest, [chest, quantity] { return OpenPaid(chest, quantity, Charge{}, chest, nullptr); });
}

OpenChests ChestControllerOffline::OpenWithCurrency(const UserChestPtr& chest) {
    // The application is fetched inside the hold, so the chest is already reserved during that
    // wait.
    return OpenOwned(chest, [chest] {
        return ApplicationController::GetSelectedApplication(false).Then(
            [chest](const std::shared_ptr<Nimbrel::Application>& app) {
                // Called twice: once below as a trial whose result is dropped, then by OpenPaid
                // after the draws. A chest activated in between is therefore charged the
                // acceleration price.
                Charge charge{true, CURRENCY::PREMIUM, [chest, app] {
                                  const double price = chest->IsActivated() ? chest->GetNbCurrencyToAccelerate(app)
                                                                            : chest->GetNbCurrencyToOpen(app);
                                  // A plain cast of a double outside the 32-bit range would be
                                  // undefined behaviour, hence the saturating conversion.
                                  return Libs::JSON::SaturatingCast<std::int32_t>(price);
                              }};
                // An application without a usable chests module refuses before anything is drawn.
                charge.price();
                return OpenPaid(chest, 1, std::move(charge), chest, nullptr);
            });
    });
}

Engine::Promise<UserChestPtr> ChestControllerOffline::AccelerateOne(const UserChestPtr& chest) {
    if (!chest || !chest->IsActivated()) return Refused<UserChestPtr>(kNotActivated);
    return ApplicationController::GetSelectedApplication(false).Then(
        [chest](const std::shared_ptr<Nimbrel::Application>& app) {
            const std::int32_t acceleration = JSONNode::ToInt(ChestsModule(app)->Get("acceleration"));
            // Moving the activation time back makes the chest count as started earlier: 1000 with
            // an acceleration of 300 becomes 700.
            chest->SetActivatedAt(chest->ActivatedAt - acceleration);
            // The chest was changed in place, so saving the record stores the new time if the
            // chest is one of its entries.
            GetMine()->Save();
            return chest;
        });
}

OpenChests ChestControllerOffline::Buy(const ChestPtr& chest, CURRENCY currency, std::int32_t quantity) {
    if (!chest) return Refused<OpenChestList>("No chest to buy");
    // The price function holds the chest itself, keeping it alive until the price is read after
    // the draws.
    Charge charge{true, currency, [chest, currency] { return chest->GetPrice(currency); }};
    return OpenPaid(chest, quantity, std::move(charge), nullptr, nullptr);
}

ChestControllerOffline::SlotPtr ChestControllerOffline::UnlockClosed(const ChestPtr& chest, std::int32_t quantity) {
    auto mine = GetMine();
    // The chest enters the record unopened; no draw, payment or grant takes place here.
    mine->AddChest(chest, quantity);
    return mine;
}

OpenChests ChestControllerOffline::Open(const ChestPtr& chest, std::int32_t quantity) {
    return OpenSequentiallyOne(chest, quantity, nullptr);
}

OpenChests ChestControllerOffline::OpenSequentiallyOne(const ChestPtr& chest, std::int32_t quantity,
                                                       std::shared_ptr<OpenChestList> openChests) {
    // A free opening of a chest outside the record: there is no ownership check or hold, and
    // nothing is removed afterwards.
    return OpenPaid(chest, quantity, Charge{}, nullptr, std::move(openChests));
}

Engine::Promise<OfferedList> ChestControllerOffline::OfferRandomShopProduct(const ChestPtr& chest, std::size_t index,
                                                                            std::shared_ptr<OfferedList> products) {
    if (!products) products = std::make_shared<OfferedList>();
    // Index is a starting point, not a single choice: with four elements, index 1 draws three
    // products. The draws are decided before the first grant, and an index past the end leaves the
    // list as it was.
    return PickDraws(chest, index, nullptr).Then([products](const std::shared_ptr<Picks>& picks) {
        return GrantDraws(picks, 0, products).Then([](const std::shared_ptr<OfferedList>& offered) {
            return *offered;
        });
    });
}

std::shared_ptr<Probability> ChestControllerOffline::GetRandomShopProductCategory(const ChestElement& chestElement) {
    WeightedRandomizer<std::shared_ptr<Probability>> randomizer;
    for (const auto& entry : chestElement.Items) {
        // Null entries are left out, so the randomizer cannot return one of them.
        if (entry) randomizer.Add(entry->ItemProbability, entry);
    }
    return randomizer.RandomElement();
}

std::int32_t ChestControllerOffline::GetRandomCategoryLevel(const std::vector<std::int32_t>& levelProbabilities) {
    WeightedRandomizer<std::int32_t> randomizer;
    // The position is the value drawn: {0, 70, 30} adds levels 0, 1 and 2 with those weights, so
    // the order of the list matters.
    for (std::size_t i = 0; i < levelProbabilities.size(); ++i)
        randomizer.Add(levelProbabilities[i], static_cast<std::int32_t>(i));
    return randomizer.RandomElement();
}

} // namespace Vorbex::Services::MetaGame::Chest
