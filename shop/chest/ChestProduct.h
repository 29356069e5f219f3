#pragma once

#include "foundation/json/JSONObject.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/chest/ChestElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Vorbex::Services::MetaGame::Chest {

// A product of the catalogue's "chests" category: the product plus its draws ("probabilities") and the wait
// before an activated chest of this kind opens for free ("activationTime", milliseconds).
class ChestProduct : public Shop::ShopProduct {
public:
    using ElementList = std::vector<std::shared_ptr<ChestElement>>;

    ChestProduct();
    ChestProduct(const JSONObjectPtr& json, const CategoryPtr& category);

    using ShopProduct::Init;
    // A missing "probabilities" gives an empty list of draws, one that is no array no list at all; earlier draws
    // are replaced.
    void Init(const JSONObjectPtr& json, const CategoryPtr& category) override;
    // "probabilities" is [] when there are no draws at all.
    JSONObjectPtr ToJSON() const override;
    std::shared_ptr<JSONBasedClass> CreateEmpty() const override;
    std::shared_ptr<ICloneable> Clone() const override;

    // A new T read (its own Init) from this chest's detached JSON in this chest's category.
    template <class T>
    std::shared_ptr<T> CopyAs() const {
        auto copy = std::make_shared<T>();
        CloneInto(*copy);
        return copy;
    }

    std::optional<ElementList> ChestElements;
    std::int32_t ActivationTime = 0;
};

} // namespace Vorbex::Services::MetaGame::Chest
