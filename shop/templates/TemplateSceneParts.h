#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace Vorbex::Template {

// The building blocks of the template scenes: user-interface objects, and the inactive holder that keeps the
// object templates out of the running scene (a copy made under an active container wakes at once).
class TemplateSceneParts {
public:
    static Engine::Ref<Engine::GameObject> Root(std::string name);
    static Engine::Ref<Engine::GameObject> Child(const Engine::Ref<Engine::GameObject>& parent, std::string name,
                                                 bool active = true);
    static Engine::Ref<Engine::Text> AddText(const Engine::Ref<Engine::GameObject>& parent, std::string name);
    static Engine::Ref<Engine::Image> AddImage(const Engine::Ref<Engine::GameObject>& parent, std::string name,
                                               bool active = true);
    static Engine::Ref<Engine::GameObject> TemplateHolder();

    // A shelf template of the given kind (Name, Products) that makes its products from `productTemplate`.
    template <class Shelf>
    static Engine::Ref<Engine::GameObject> ShelfTemplate(const Engine::Ref<Engine::GameObject>& templates,
                                                         std::string name,
                                                         const Engine::Ref<Engine::GameObject>& productTemplate) {
        auto shelf = Child(templates, std::move(name));
        auto component = shelf->AddComponent<Shelf>();
        component->CategoryNameView = AddText(shelf, "Name");
        component->ProductsContainer = Child(shelf, "Products");
        component->ShopProductTemplate = productTemplate;
        return shelf;
    }
    // The screen's root with its shelves component, whose container is its child "Shelves".
    template <class Screen>
    static Engine::Ref<Screen> ScreenRoot(std::string name) {
        auto root = Root(std::move(name));
        auto screen = root->AddComponent<Screen>();
        screen->ShelvesContainer = Child(root, "Shelves");
        return screen;
    }
};

} // namespace Vorbex::Template
