/*
 * Turns chest operations into promises. The catalogue reads go to ChestSDK, while the player's
 * operations describe a request through PlayerCall and let ShopLoader read one chest or a list
 * from the answer. An operation that takes a chest checks it first, so a null one is rejected
 * before a form is built or money moves. Buy also moves money in the wallet and undoes that on
 * failure; the other operations hand back the loader's promise as it is. Nothing is kept here
 * between calls.
 */
#include "rewards/chest/ChestControllerOnline.h"

#include "foundation/errors/ArgumentNullError.h"
#include "foundation/json/JSONObject.h"
#include "rewards/chest/ChestController.h"
#include "shop/chest/ChestSDK.h"
#include "shop/loader/ShopLoader.h"
#include "shop/money/MoneyController.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace Vorbex::Services::MetaGame::Chest {

using Libs::JSON::JSONObject;
using Money::MoneyController;
using Money::TransactionSource;
using Shop::ShopLoader;
using Shop::ShopLoaderCall;

using ChestPtr = ChestControllerOnline::ChestPtr;
using UserChestPtr = ChestControllerOnline::UserChestPtr;
using UserChestList = ChestControllerOnline::UserChestList;
using CURRENCY = ChestControllerOnline::CURRENCY;

namespace {

enum class Caching { MyChests, None };

// The data key names the field of the answer to read: "chests" or "chest". A null form means the
// request has no fields of its own, as in GetMine and ClaimFreeOne.
ShopLoaderCall PlayerCall(std::string_view route, std::string dataKey, std::shared_ptr<JSONObject> form,
                          Caching caching) {
    auto call = ShopLoaderCall::For(std::string(route), std::move(dataKey), std::move(form), false, false);
    // GetMine, ActivateOne, AccelerateOne and Buy share this one key, so a list answered by any of
    // them takes the place of the former one. With None the key stays as For built it.
    if (caching == Caching::MyChests) call.cacheKey = std::string(ChestController::CACHE_KEY);
    return call;
}

// UserChest is passed here too, through its ChestProduct base. A product without an id gives an
// empty text, not an error.
std::string IdOf(const ChestProduct& chest) { return chest.ProductId.value_or(std::string()); }

// Both keys are set even when an id is missing, in which case its text is empty. AccelerateOne
// adds its token to this same form.
std::shared_ptr<JSONObject> OwnedChestForm(const UserChest& chest) {
    auto form = std::make_shared<JSONObject>();
    form->Set("product_id", IdOf(chest));
    form->Set("user_category_product_ownership_id", chest.UserCategoryProductOwnerShipId.value_or(std::string()));
    return form;
}

// Chest requests name a currency by its enumeration name in lower case, not by the wallet's wire name.
std::string RequestCurrency(CURRENCY currency) {
    // SOFT becomes "soft". The unsigned char parameter matters because std::tolower is undefined
    // for negative char values.
    std::string name = Shop::ToString(currency);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// A template because the callers promise either one chest or a list. Rejecting instead of throwing
// lets a caller handle a null chest in the same error handler as a failed request.
template <class T>
Engine::Promise<T> NoChest() {
    return Engine::Promise<T>::Rejected(ArgumentNullError("chest"));
}

} // namespace

Engine::Promise<std::vector<ChestPtr>> ChestControllerOnline::GetChests() { return ChestSDK::GetChests(false); }

Engine::Promise<ChestPtr> ChestControllerOnline::GetChest(const std::string& productId) {
    return ChestSDK::GetChest(productId, false);
}

Engine::Promise<UserChestList> ChestControllerOnline::GetMine() {
    return ShopLoader::GetList<UserChest>(PlayerCall(kGetMineRoute, "chests", nullptr, Caching::MyChests));
}

Engine::Promise<UserChestList> ChestControllerOnline::ActivateOne(const UserChestPtr& chest) {
    if (!chest) return NoChest<UserChestList>();
    return ShopLoader::GetList<UserChest>(PlayerCall(kActivateRoute, "chests", OwnedChestForm(*chest), Caching::MyChests));
}

Engine::Promise<UserChestPtr> ChestControllerOnline::ClaimOne(const UserChestPtr& chest) {
    if (!chest) return NoChest<UserChestPtr>();
    return ShopLoader::GetOne<UserChest>(PlayerCall(kClaimRoute, "chest", OwnedChestForm(*chest), Caching::MyChests));
}

Engine::Promise<UserChestPtr> ChestControllerOnline::OpenOne(const UserChestPtr& chest) {
    if (!chest) return NoChest<UserChestPtr>();
    return ShopLoader::GetOne<UserChest>(PlayerCall(kOpenRoute, "chest", OwnedChestForm(*chest), Caching::None));
}

Engine::Promise<UserChestPtr> ChestControllerOnline::ClaimFreeOne() {
    return ShopLoader::GetOne<UserChest>(PlayerCall(kClaimFreeRoute, "chests", nullptr, Caching::None));
}

// OpenOne uses the same route but sends no action_token and reads a single "chest"; here the
// answer is a list under "chests", which is cached.
Engine::Promise<UserChestList> ChestControllerOnline::AccelerateOne(const UserChestPtr& chest,
                                                                    const Security::ActionToken& actionToken) {
    if (!chest) return NoChest<UserChestList>();
    auto form = OwnedChestForm(*chest);
    form->Set("action_token", actionToken.action_token());
    return ShopLoader::GetList<UserChest>(PlayerCall(kOpenRoute, "chests", std::move(form), Caching::MyChests));
}

// The price is read once and captured by value, so the credit equals the debit. With a price of 50
// and a quantity of 3, 50 is debited, the form carries 3, and a failed request earns 50 back.
Engine::Promise<UserChestList> ChestControllerOnline::Buy(const ChestPtr& chest, CURRENCY currency,
                                                          std::int32_t quantity) {
    if (!chest) return NoChest<UserChestList>();
    const std::int32_t price = chest->GetPrice(currency);
    // Not waited for: the purchase is sent whatever the wallet says.
    const auto payment = MoneyController::Pay(currency, price, TransactionSource::NONE);
    auto form = std::make_shared<JSONObject>();
    form->Set("product_id", IdOf(*chest));
    form->Set("currency", RequestCurrency(currency));
    form->Add("quantity", quantity);
    return ShopLoader::GetList<UserChest>(PlayerCall(kBuyRoute, "chests", std::move(form), Caching::MyChests))
        .Catch([payment, currency, price](const std::exception_ptr& error) -> Engine::Promise<UserChestList> {
            // Nothing was bought: a debit that was made comes back, told to the backend as the payment was.
            payment.Then(
                [currency, price](const MoneyController::WalletViewPtr&) {
                    if (price > 0) MoneyController::Earn(currency, price, TransactionSource::NONE);
                },
                [](const std::exception_ptr&) {});
            // The caller gets the request's error at once, without waiting for the credit. If the
            // payment is still running, its handler credits later; if the payment itself failed,
            // the empty handler leaves the wallet alone.
            return Engine::Promise<UserChestList>::Rejected(error);
        });
}

} // namespace Vorbex::Services::MetaGame::Chest
