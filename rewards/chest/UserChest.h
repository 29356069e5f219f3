#pragma once

#include "backend/application/Application.h"
#include "backend/metagame/ShopProductRef.h"
#include "shop/chest/ChestProduct.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// A chest the player owns: a copy of a chest product with its ownership id and the moment it was activated
// (milliseconds since 1970 UTC, 0 while not activated). Once activated it counts the product's ActivationTime
// down; before that it may be opened at once for premium currency, one unit per "timePerCurrency" milliseconds
// of the "chests" module, rounded up.
class UserChest : public ChestProduct {
public:
    using RefList = std::vector<std::shared_ptr<Shop::ShopProductRef>>;

    static constexpr std::string_view kNoTimePerCurrency =
        "The chests module has no usable timePerCurrency: a chest cannot be priced";

    UserChest() = default;
    UserChest(const JSONObjectPtr& json, const CategoryPtr& category);

    using ChestProduct::Init;
    // Without "user_category_product_ownership_id" the chest gets a new id; "products" is read only when present.
    void Init(const JSONObjectPtr& json, const CategoryPtr& category) override;
    // The chest product plus the ids and "activatedAt"; Products is never written.
    JSONObjectPtr ToJSON() const override;
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override;
    std::shared_ptr<ICloneable> Clone() const override;

    bool IsActivated() const { return ActivatedAt > 0; }
    // -1 stands for now; any other value is stored as it is.
    void SetActivatedAt(double time);
    // Milliseconds until the chest opens for free, never below 0 (0 too for a chest not activated).
    double GetTimeRemaining() const;
    std::chrono::milliseconds GetTimeBeforeUnlockFree() const { return std::chrono::milliseconds(ActivationTime); }
    // Premium units to open before activation and to open an activated chest now. Throw KeyNotFoundError without
    // the "chests" module, and kNoTimePerCurrency when its "timePerCurrency" is missing or 0 (no finite price).
    double GetNbCurrencyToOpen(const std::shared_ptr<Nimbrel::Application>& app) const;
    double GetNbCurrencyToAccelerate(const std::shared_ptr<Nimbrel::Application>& app) const;
    bool IsActivationTimeOver() const { return GetTimeRemaining() == 0; }

    std::optional<std::string> UserCategoryProductOwnerShipId;
    std::optional<std::string> UserCategoryActivatedId;
    double ActivatedAt = 0;
    std::optional<RefList> Products;
};

} // namespace Vorbex::Services::MetaGame::Chest
