#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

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
};

} // namespace Vorbex::Template
