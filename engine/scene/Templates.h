#pragma once

#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

// Scene-object templates: builders registered by name (as scenes are), instantiated by name. Settings assets name
// the templates they need; an empty or unregistered name stands for no template. Main thread only.
class Templates {
public:
    // Fills a fresh object (its components and children).
    using TemplateBuilder = std::function<void(GameObject& object)>;

    // Registering a name again replaces its builder. An empty name or builder registers nothing.
    static void Register(std::string name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    // A new active root object in the active scene, named after the template's last path part ("UI/Loading"
    // gives "Loading"), filled by its builder; null for an empty or unregistered name.
    static Ref<GameObject> Instantiate(std::string_view name);

    static void ResetForTests();
};

} // namespace Engine
