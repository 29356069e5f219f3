/*
 * Assembles the inventory screen in code: a tile template, a shelf template that uses it, and the
 * screen root that is given the shelf template. Master is left unset on the templates, because the
 * screen sets it on each shelf it makes and the shelf passes it to its tiles.
 */
#include "shop/templates/InventoryTemplateScene.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "shop/templates/CustomInventoryProductComponent.h"
#include "shop/templates/CustomInventoryShelfComponent.h"
#include "shop/templates/CustomInventoryShelvesComponent.h"
#include "shop/templates/TemplateSceneParts.h"

#include <utility>

namespace Vorbex::Template::Inventory {

namespace {

using Engine::GameObject;
using Engine::Ref;
using Parts = TemplateSceneParts;

Ref<GameObject> Product(const Ref<GameObject>& templates) {
    auto product = Parts::Child(templates, "InventoryProduct");
    auto component = product->AddComponent<CustomInventoryProductComponent>();
    // A copy of the template calls its own component: the listener's handle is pointed at the copy.
    product->AddComponent<Engine::Button>()->OnClick().AddListener([component] {
        if (component) component->OnClick();
    });
    component->ProductTitle = Parts::AddText(product, "Title");
    component->ProductPlaceHolder = Parts::AddImage(product, "PlaceHolder");
    // Added with false, so it starts hidden, as do the mark and the badge below; the tile's Init()
    // and SetSelected() count on that starting state.
    component->ProductImage = Parts::AddImage(product, "Icon", false);
    component->Overlay = Parts::AddImage(product, "Overlay");
    component->SelectedOverlay = Parts::AddImage(product, "Selected", false);
    component->Badge = Parts::AddImage(product, "Badge", false)->GetGameObject();
    component->Amount = Parts::AddText(product, "Amount");
    return product;
}

} // namespace

void InventoryTemplateScene::Register(std::string name) {
    Engine::SceneManager::RegisterScene(std::move(name), &Build);
}

void InventoryTemplateScene::Build(Engine::Scene&) {
    auto templates = Parts::TemplateHolder();
    // The right side of an assignment is evaluated first, so the tile and shelf templates exist
    // before the screen root is made. Start() requires the shelf template to be set.
    Parts::ScreenRoot<CustomInventoryShelvesComponent>("Inventory")->DefaultInventoryShelfTemplate =
        Parts::ShelfTemplate<CustomInventoryShelfComponent>(templates, "InventoryShelf", Product(templates));
}

} // namespace Vorbex::Template::Inventory
