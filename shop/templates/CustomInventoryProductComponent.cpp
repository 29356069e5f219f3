/*
 * Fills one inventory tile from its product and handles the click that makes that product the
 * active one. A click goes through Master, the owning screen, which clears the old marks before
 * this tile sets its own; the controller is asked to activate the product afterwards.
 */
#include "shop/templates/CustomInventoryProductComponent.h"

#include "shop/catalogue/ShopCategory.h"
#include "shop/controller/ShopController.h"
#include "shop/scene/ShopSceneObjects.h"
#include "shop/templates/CustomInventoryShelvesComponent.h"

#include <string>

namespace Vorbex::Template::Inventory {

using Services::MetaGame::Shop::ShopController;
using Services::MetaGame::Shop::ShopSceneObjects;

namespace {

bool AllowsSeveral(const Services::MetaGame::Shop::ShopProduct& product) {
    // Category is a weak pointer: once the category is gone, the answer is false.
    const auto category = product.Category.lock();
    return category && category->MultiOwnership;
}

} // namespace

// Changes the widgets in one direction only: it hides the cover and shows the mark or badge, but
// restores none of them, so it expects a fresh copy of the template.
void CustomInventoryProductComponent::Init(const ProductPtr& product) {
    ShopProductComponent::Init(product);
    if (!product) return;
    if (product->IsOwned()) ShopSceneObjects::SetActive(Overlay, false);
    if (Amount) Amount->SetText(std::to_string(product->Quantity));
    if (product->Activated) SetSelected();
    if (product->IsOwned() && AllowsSeveral(*product)) ShowBadge();
    if (ProductTitle) ProductTitle->SetText(product->ProductId.value_or(std::string()));
    ShopSceneObjects::ShowIcon(*product, ProductImage, ProductPlaceHolder);
}

void CustomInventoryProductComponent::SetSelected() {
    Selected = true;
    ShopSceneObjects::SetActive(SelectedOverlay, true);
}

void CustomInventoryProductComponent::UnSelect() {
    Selected = false;
    ShopSceneObjects::SetActive(SelectedOverlay, false);
}

void CustomInventoryProductComponent::ShowBadge() {
    if (Badge) Badge->SetActive(true);
}

void CustomInventoryProductComponent::OnClick() {
    const auto& product = Product();
    if (!product) return;
    if (!product->IsOwned() && !AllowsSeveral(*product) && !_clicked) return;
    _clicked = true;
    // Must come before SetSelected(): Refresh() unselects every marked tile of the category, this
    // one included.
    Master->Refresh(product->Category.lock());
    SetSelected();
    ShopController::ActivateProduct(product).Then(
        [self = Engine::Ref<CustomInventoryProductComponent>(this)](const ProductPtr&) {
            if (self) self->_clicked = false;
        });
}

} // namespace Vorbex::Template::Inventory
