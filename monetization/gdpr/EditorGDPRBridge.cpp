/*
 * Every answer is a constant preceded by a log line, whatever the device. Where this base is in
 * force, the fixed true lets GDPRManager::ShowPopUp pass its Europe check.
 */
#include "monetization/gdpr/EditorGDPRBridge.h"

#include "engine/log/Log.h"

namespace Vorbex::Services::ExternalServices::GDPR {

bool EditorGDPRBridge::IsInEurope() {
    Engine::Log::Info("[Editor] : Maybe in Europe");
    return true;
}

std::string EditorGDPRBridge::GetIsoCode() {
    Engine::Log::Info("[Editor] IsoCode : Don't know bro");
    return "EDITOR";
}

std::string EditorGDPRBridge::GetTimeZone() {
    Engine::Log::Info("[Editor] TimeZone : Don't know bro");
    return "EDITOR";
}

} // namespace Vorbex::Services::ExternalServices::GDPR
