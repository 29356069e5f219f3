#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Platform::Console {

// A page pushed onto the console's stack of sub-views; the console shows the top one.
class ConsoleView {
public:
    virtual ~ConsoleView() = default;

    virtual std::string Title() const = 0;
    // Builds the view's widgets under `page`, a fresh object each time the view is shown.
    virtual void Build(Engine::GameObject& page) = 0;

    // A new child of `parent`, for the widgets of a page.
    static Engine::Ref<Engine::GameObject> AddChild(Engine::GameObject& parent, std::string name) {
        auto child = Engine::GameObject::Create(std::move(name));
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        return child;
    }
};

} // namespace Platform::Console
