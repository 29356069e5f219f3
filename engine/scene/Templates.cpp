/*
 * Keeps scene-object builders in one shared map and makes objects from them by name. A lookup sees
 * only what the map holds at that moment, so Register has to come before the Instantiate that
 * needs it.
 */
#include "engine/scene/Templates.h"

#include "engine/scene/GameObject.h"

#include <map>
#include <utility>

namespace Engine {
namespace {

std::map<std::string, Templates::TemplateBuilder, std::less<>>& Registered() {
    // Built on first use, so a registration made during static initialisation already finds the
    // map ready.
    static std::map<std::string, Templates::TemplateBuilder, std::less<>> registered;
    return registered;
}

} // namespace

void Templates::Register(std::string name, TemplateBuilder builder) {
    if (name.empty() || !builder) return;
    Registered()[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) { return !name.empty() && Registered().contains(name); }

Ref<GameObject> Templates::Instantiate(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto found = Registered().find(name);
    if (found == Registered().end()) return nullptr;
    // A builder may register templates itself: keep a copy of the one running.
    const TemplateBuilder builder = found->second;
    // In "UI/Loading" the slash is at index 2, so the name starts at index 3; without a slash the
    // whole name is used.
    const auto slash = name.rfind('/');
    auto object = GameObject::Create(std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)));
    builder(*object);
    return object;
}

void Templates::ResetForTests() { Registered().clear(); }

} // namespace Engine
