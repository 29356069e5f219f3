#include "app/CompositionRoot.h"

#include "backend/account/Account.h"
#include "backend/application/ApplicationController.h"
#include "backend/loader/DataLoader.h"
#include "backend/member/MemberController.h"
#include "backend/sdk/SDK.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/web/WebPumpHook.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "monetization/gdpr/VorbexGDPRPopUpTemplate.h"
#include "platform/android/GeolocationPlugin.h"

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

    // The request layer's modules: the start-up gate, the application record, the administrator member sessions
    // and the player's session and account; the saved-data store pushes and pulls through the loader.
    Vorbex::SDK::Install();
    Vorbex::Services::Nimbrel::ApplicationController::Install();
    Vorbex::Services::Nimbrel::MemberController::Install();
    Vorbex::Services::MetaGame::Account::Install();
    Vorbex::Services::DevTools::DataLoader::RegisterHooks();

    // The Android plug-ins of the build, and the consent pop-up under the name the settings give it.
    Platform::Android::GeolocationPlugin::Register();
    Vorbex::Services::ExternalServices::GDPR::VorbexGDPRPopUpTemplate::Register();
}

} // namespace Jewel::App
