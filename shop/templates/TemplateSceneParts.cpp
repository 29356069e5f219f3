/*
 * Assembles the bare object trees that template scenes are filled from. Child goes through Root,
 * so what it makes has its RectTransform before it gets a parent. AddText and AddImage go through
 * Child in turn and return the new component, not its object.
 */
#include "shop/templates/TemplateSceneParts.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Vorbex::Template {

Engine::Ref<Engine::GameObject> TemplateSceneParts::Root(std::string name) {
    auto object = Engine::GameObject::Create(std::move(name));
    object->AddComponent<Engine::RectTransform>();
    return object;
}

Engine::Ref<Engine::GameObject> TemplateSceneParts::Child(const Engine::Ref<Engine::GameObject>& parent,
                                                          std::string name, bool active) {
    auto child = Root(std::move(name));
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->SetActive(active);
    return child;
}

Engine::Ref<Engine::Text> TemplateSceneParts::AddText(const Engine::Ref<Engine::GameObject>& parent,
                                                      std::string name) {
    return Child(parent, std::move(name))->AddComponent<Engine::Text>();
}

Engine::Ref<Engine::Image> TemplateSceneParts::AddImage(const Engine::Ref<Engine::GameObject>& parent,
                                                        std::string name, bool active) {
    return Child(parent, std::move(name), active)->AddComponent<Engine::Image>();
}

Engine::Ref<Engine::GameObject> TemplateSceneParts::TemplateHolder() {
    // Created directly instead of through Root, so it has no RectTransform, and switched off
    // before it is returned: templates added later start out under an inactive parent.
    auto holder = Engine::GameObject::Create("Templates");
    holder->SetActive(false);
    return holder;
}

} // namespace Vorbex::Template
