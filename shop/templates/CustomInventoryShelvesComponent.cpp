/*
 * Builds the inventory screen from the catalogue and keeps the selection marks of its tiles
 * consistent. Start() empties the container and loads the catalogue, whose listed categories each
 * go to InitShelf(). Later a clicked tile calls back into Refresh(), which finds the shelves
 * through the container's children, as the screen keeps no list of its own.
 */
#include "shop/templates/CustomInventoryShelvesComponent.h"

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/log/LogText.h"
#include "shop/controller/ShopController.h"
#include "shop/scene/ShopSceneObjects.h"
#include "shop/templates/CustomInventoryProductComponent.h"
#include "shop/templates/CustomInventoryShelfComponent.h"

#include <algorithm>
#include <exception>

namespace Vorbex::Template::Inventory {

using Services::MetaGame::Shop::ShopController;
using Services::MetaGame::Shop::ShopSceneObjects;

void CustomInventoryShelvesComponent::Start() {
    ShopSceneObjects::RequireTemplate(DefaultInventoryShelfTemplate, kNoShelfTemplate);
    ShopSceneObjects::DestroyChildren(ShelvesContainer);
    InitCatalogue(false).Catch(
        [](const std::exception_ptr& error) { Engine::Log::Error(Services::UI::Orlacon::LogText::Of(error)); });
}

Engine::Promise<CustomInventoryShelvesComponent::CataloguePtr> CustomInventoryShelvesComponent::InitCatalogue(
    bool reset) {
    // Only adds shelves and removes none, so the container has to be emptied first, as Start()
    // does. The catalogue is passed on even when the screen is gone.
    return ShopController::GetCatalogue(reset).Then(
        [self = Engine::Ref<CustomInventoryShelvesComponent>(this)](const CataloguePtr& catalogue) {
            if (!self || !catalogue) return catalogue;
            for (const auto& [categoryId, category] : catalogue->Catalogue) {
                const auto& valid = self->ValidCat;
                // ValidCat filters but does not order: a catalogue holding maps, potions and
                // spells gives a maps shelf and then a spells shelf, although ValidCat names
                // spells first.
                if (category && std::find(valid.begin(), valid.end(), categoryId) != valid.end())
                    self->InitShelf(category);
            }
            return catalogue;
        });
}

void CustomInventoryShelvesComponent::InitShelf(const CategoryPtr& shopCategory) {
    if (!shopCategory || shopCategory->Buyable) return;
    auto shelf = ShopSceneObjects::InstantiateWith<CustomInventoryShelfComponent>(DefaultInventoryShelfTemplate,
                                                                                  ShelvesContainer, kNoShelfComponent);
    // The shelf hands this screen to every product object it makes, now and when it is filled again.
    shelf->Master = Engine::Ref<CustomInventoryShelvesComponent>(this);
    shelf->CategoryId = shopCategory->CategoryId.value_or(std::string());
    // Master and CategoryId must be set by now, since loading the products reads the one and
    // making the tiles copies the other.
    shelf->ShopShelfComponent::Init();
    if (const auto layout = ShelvesContainer->GetComponent<Engine::RectTransform>()) layout->RebuildLayoutImmediate();
}

void CustomInventoryShelvesComponent::Refresh(const CategoryPtr& productCategory) {
    if (!productCategory || !ShelvesContainer) return;
    const std::string categoryId = productCategory->CategoryId.value_or(std::string());
    for (const auto& shelf : ShelvesContainer->GetComponentsInChildren<CustomInventoryShelfComponent>(true)) {
        // A missing id counts as an empty string here and in InitShelf(), so the two still match.
        // Shelves of other categories keep their marks: choosing a map leaves the chosen spell
        // marked.
        if (shelf->CategoryId != categoryId) continue;
        for (const auto& product : shelf->GetComponentsInChildren<CustomInventoryProductComponent>(true))
            if (product->Selected) product->UnSelect();
    }
}

} // namespace Vorbex::Template::Inventory
