#include "app/CompositionRoot.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/web/WebPumpHook.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <string>
#include <typeindex>

namespace Jewel::App {

void ComposeServices() {
    using Engine::TypeRegistry;

    TypeRegistry::Register<Vorbex::Tools::Plexa::MainThreadExecutor>("Vorbex.Tools.Plexa.MainThreadExecutor");

    // Dictionary texts name their value types by the names the registry knows.
    Vorbex::Tools::Extensions::DictionnaryExtensions::SetTypeNameResolver([](std::type_index type) {
        const Engine::TypeInfo* info = TypeRegistry::Find(type);
        return info ? info->FullName() : std::string("<unregistered>");
    });

    Engine::WebPumpHook::Install();
}

} // namespace Jewel::App
