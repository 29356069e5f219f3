#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/scene/ShopProductComponent.h"

namespace Vorbex::Template::Inventory {

class CustomInventoryShelvesComponent;

// One product of the inventory: covered until owned, its owned quantity, a mark while it is the active one and a
// badge when owned in a category that allows several. A click moves the mark at once and activates it.
class CustomInventoryProductComponent : public Services::MetaGame::Shop::ShopProductComponent {
public:
    // A failing icon is an info line of the engine's log.
    void Init(const ProductPtr& product) override;
    void SetSelected();
    void UnSelect();
    void ShowBadge();
    // Bound to the product's button in the scene. A refused activation keeps the mark and _clicked, unreported.
    void OnClick();

    Engine::Ref<Engine::Text> ProductTitle;
    Engine::Ref<Engine::Image> ProductImage;
    Engine::Ref<Engine::Image> ProductPlaceHolder;
    Engine::Ref<Engine::Image> Overlay;
    Engine::Ref<CustomInventoryShelvesComponent> Master;
    Engine::Ref<Engine::Image> SelectedOverlay;
    Engine::Ref<Engine::GameObject> Badge;
    Engine::Ref<Engine::Text> Amount;
    // A plain flag: SetSelected() is the operation that also shows the mark.
    bool Selected = false;
    bool _clicked = false;
};

} // namespace Vorbex::Template::Inventory
