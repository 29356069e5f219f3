/*
 * Holds the scene work shared by the shop's components: checking templates, emptying containers,
 * making product objects and showing icons.
 */
#include "shop/scene/ShopSceneObjects.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "foundation/log/LogText.h"
#include "foundation/scenetools/TransformUtils.h"

#include <exception>
#include <memory>

namespace Vorbex::Services::MetaGame::Shop {

void ShopSceneObjects::RequireTemplate(const Engine::Ref<Engine::GameObject>& objectTemplate, std::string_view error) {
    if (!objectTemplate) throw std::runtime_error(std::string(error));
}

void ShopSceneObjects::DestroyChildren(const Engine::Ref<Engine::GameObject>& container) {
    if (!container) return;
    // Destruction waits for the end of the frame, so children added in the same frame stand beside
    // the old ones until then.
    Tools::Extensions::TransformUtils::ForAllChildren(*container, [](Engine::Transform& child) {
        Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(child.GetGameObject()));
    });
}

Engine::Ref<ShopProductComponent> ShopSceneObjects::InstantiateProduct(
    const Engine::Ref<Engine::GameObject>& objectTemplate, const Engine::Ref<Engine::GameObject>& container,
    const std::shared_ptr<ShopProduct>& product) {
    auto component = InstantiateWith<ShopProductComponent>(
        objectTemplate, container, "The ShopProduct Template does not have a ShopProductComponent script attached");
    // Init is virtual, so a derived component fills its widgets here, once the copy is already
    // under its container.
    component->Init(product);
    return component;
}

void ShopSceneObjects::SetActive(const Engine::Ref<Engine::Image>& widget, bool active) {
    if (widget) widget->GetGameObject()->SetActive(active);
}

void ShopSceneObjects::ShowIcon(const ShopProduct& product, const Engine::Ref<Engine::Image>& image,
                                const Engine::Ref<Engine::Image>& placeHolder) {
    // The handler keeps its own copies of both Refs, since the icon may arrive after this call has
    // returned.
    product.GetIcon().Done(
        [image, placeHolder](const std::shared_ptr<Engine::Sprite>& sprite) {
            // The placeholder is hidden before the image is tested, so it goes even where no image
            // is set.
            SetActive(placeHolder, false);
            if (!image) return;
            // The sprite is set before the image is activated, so the image does not appear with
            // its former content.
            image->SetSprite(sprite);
            SetActive(image, true);
        },
        [](const std::exception_ptr& error) { Engine::Log::Info(UI::Orlacon::LogText::Of(error)); });
}

} // namespace Vorbex::Services::MetaGame::Shop
