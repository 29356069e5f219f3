/*
 * Hides the debug console's open button and frame counter by deactivating their objects in a
 * queued step, which the start-up hook and the hide command share.
 */
#include "devtools/console/InGameConsoleAutoSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/sequence/Sequence.h"
#include "monetization/staff/VorbexerChecker.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/FpsCounter.h"

#include <string>

namespace {

void DeactivateWhenActive(Engine::GameObject* object) {
    // An object that is already inactive through its parent keeps its own active flag, so it comes
    // back when the parent does.
    if (object != nullptr && object->ActiveInHierarchy()) object->SetActive(false);
}

// Both objects are looked up when the step runs, so ones created during the wait are found too.
void HideStep() {
    DeactivateWhenActive(Engine::GameObject::Find(Platform::Console::DebugConsole::kOpenButtonObjectName).Get());
    if (const auto counter = Engine::Object::FindObjectOfType<Platform::Console::FpsCounter>()) {
        DeactivateWhenActive(counter->GetGameObject());
    }
}

} // namespace

void InGameConsoleAutoSetup::SetupIfNeeded() {
    using Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker;
    if (!VorbexerChecker::IsVorbexer(std::string())) HideAllConsoleRelatedStuff();
}

void InGameConsoleAutoSetup::HideAllConsoleRelatedStuff() {
    auto sequence = Vorbex::Services::DevTools::Sequence::Create();
    sequence->AddFrameDelay(1).AddAction([] { HideStep(); });
    sequence->Run();
}
