#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "shop/catalogue/ShopProduct.h"
#include "shop/scene/ShopProductComponent.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Shop {

// What the shop's scene components do alike with the objects the scene gives them.
class ShopSceneObjects {
public:
    // Throws `error` when the scene left the template out.
    static void RequireTemplate(const Engine::Ref<Engine::GameObject>& objectTemplate, std::string_view error);
    // At the end of the frame; a container that is not set has nothing to destroy.
    static void DestroyChildren(const Engine::Ref<Engine::GameObject>& container);
    // A copy of the template under the container, and the copy's first T. Without one it throws `missing`; the copy
    // stays where it is.
    template <class T>
    static Engine::Ref<T> InstantiateWith(const Engine::Ref<Engine::GameObject>& objectTemplate,
                                          const Engine::Ref<Engine::GameObject>& container, std::string_view missing) {
        const auto copy = Engine::Object::Instantiate(objectTemplate, container ? container->GetTransform() : nullptr);
        const auto component = copy ? copy->GetComponent<T>() : Engine::Ref<T>();
        if (!component) throw std::runtime_error(std::string(missing));
        return component;
    }
    // A product's object made from the template and initialised with the product (its first product component).
    static Engine::Ref<ShopProductComponent> InstantiateProduct(const Engine::Ref<Engine::GameObject>& objectTemplate,
                                                                const Engine::Ref<Engine::GameObject>& container,
                                                                const std::shared_ptr<ShopProduct>& product);
    static void SetActive(const Engine::Ref<Engine::Image>& widget, bool active);
    // The product's icon into `image` once it arrives, which hides the placeholder; either widget may be unset.
    // A failure is an info line of the engine's log and leaves the placeholder.
    static void ShowIcon(const ShopProduct& product, const Engine::Ref<Engine::Image>& image,
                         const Engine::Ref<Engine::Image>& placeHolder);
};

} // namespace Vorbex::Services::MetaGame::Shop
