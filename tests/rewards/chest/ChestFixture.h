#pragma once

#include "backend/application/Application.h"
#include "backend/cache/DataCache.h"
#include "foundation/json/JSON.h"
#include "rewards/chest/UserChest.h"
#include "shop/catalogue/ShopCategory.h"
#include "shop/chest/ChestProduct.h"
#include "tests/shop/support/ShopFixture.h"

#include <memory>
#include <string>

namespace RewardsTests {

// A shop fixture (by default: pinned clock, in-memory store, scripted shop loads) with a "chests" category to read
// chests in, and the player's application record selected on demand.
template <class Base>
class ChestFixtureOn : public Base {
protected:
    using Application = Vorbex::Services::Nimbrel::Application;
    using ChestProduct = Vorbex::Services::MetaGame::Chest::ChestProduct;
    using UserChest = Vorbex::Services::MetaGame::Chest::UserChest;
    using ShopCategory = Vorbex::Services::MetaGame::Shop::ShopCategory;
    using DataCache = Vorbex::Services::DevTools::Cache::DataCache;

    static constexpr const char* kChestModule = R"({"nbSlots": 3, "timePerCurrency": 60000, "acceleration": 600000})";

    // The record the player's application load finds: {"modules": modules}.
    static std::shared_ptr<Application> SelectApplication(const std::string& modules) {
        auto app = std::make_shared<Application>(Base::Object(R"({"slug": "jewel", "modules": )" + modules + "}"));
        DataCache::CacheOne<Application>("APPLICATION", app);
        return app;
    }
    static std::shared_ptr<Application> WithChests(const std::string& module = kChestModule) {
        return SelectApplication(std::string(R"({"chests": )") + module + "}");
    }

    std::shared_ptr<ChestProduct> Chest(const std::string& json) {
        auto chest = std::make_shared<ChestProduct>();
        chest->Init(Base::Object(json), chests);
        return chest;
    }
    std::shared_ptr<UserChest> Owned(const std::string& json) {
        auto chest = std::make_shared<UserChest>();
        chest->Init(Base::Object(json), chests);
        return chest;
    }

    std::shared_ptr<ShopCategory> chests = ShopCategory::Create(Base::Object(R"({"category_id": "chests"})"));
};

using ChestFixture = ChestFixtureOn<ShopTests::ShopFixture>;

// A chest of the catalogue: an hour's wait, one draw.
inline constexpr const char* kHourChest = R"({"category_id": "chests", "product_id": "hour", "name": "Hour chest",
  "activationTime": 3600000, "probabilities": [{"type": [{"category_id": "gems", "quantity": 1, "probability": 1}],
  "level": [1]}]})";

} // namespace RewardsTests
