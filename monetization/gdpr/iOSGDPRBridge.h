#pragma once

#include "monetization/gdpr/EditorGDPRBridge.h"

namespace Vorbex::Services::ExternalServices::GDPR {

// The iOS build has no native geolocation: it answers as the editor does.
class iOSGDPRBridge : public EditorGDPRBridge {};

} // namespace Vorbex::Services::ExternalServices::GDPR
