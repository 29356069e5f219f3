#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "shop/catalogue/ShopCategory.h"

#include <memory>

namespace Vorbex::Template::Shop {

// The shop screen: one shelf per buyable category, in catalogue order, made once when it starts.
class CustomShopShelvesComponent : public Engine::Behaviour {
public:
    using CategoryPtr = std::shared_ptr<Services::MetaGame::Shop::ShopCategory>;

    static constexpr const char* kNoShelfTemplate = "ShopShelf Template was not defined";
    static constexpr const char* kNoShelfComponent =
        "The ShopSelf Template does not have a CustomShopShelfComponent script attached";

    // A catalogue that cannot be had is an info line of the engine's log.
    void Start() override;
    // A category that is not buyable gets no shelf.
    void InitShelf(const CategoryPtr& shopCategory);

    Engine::Ref<Engine::GameObject> ShelvesContainer;
    Engine::Ref<Engine::GameObject> DefaultShopShelfTemplate;
};

} // namespace Vorbex::Template::Shop
