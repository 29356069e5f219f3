/*
 * Each query forwards one Java method name, which must match the plug-in's spelling exactly; the
 * template argument sets the type returned.
 */
#include "monetization/gdpr/AndroidGDPRBridge.h"

namespace Vorbex::Services::ExternalServices::GDPR {

bool AndroidGDPRBridge::IsInEurope() { return CallNativeMethod<bool>("isInEurope"); }

std::string AndroidGDPRBridge::GetIsoCode() { return CallNativeMethod<std::string>("getIsoCode"); }

std::string AndroidGDPRBridge::GetTimeZone() { return CallNativeMethod<std::string>("getTimeZone"); }

} // namespace Vorbex::Services::ExternalServices::GDPR
