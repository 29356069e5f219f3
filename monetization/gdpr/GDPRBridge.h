#pragma once

#include "monetization/gdpr/AndroidGDPRBridge.h"

namespace Vorbex::Services::ExternalServices::GDPR {

// The bridge of the build's platform; ours is an Android build.
class GDPRBridge : public AndroidGDPRBridge {
public:
    // Made on first use.
    static GDPRBridge& Instance();
};

} // namespace Vorbex::Services::ExternalServices::GDPR
