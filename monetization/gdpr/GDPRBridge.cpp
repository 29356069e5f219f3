/*
 * One shared bridge lives in a function-local static, constructed once even with concurrent first
 * calls.
 */
#include "monetization/gdpr/GDPRBridge.h"

namespace Vorbex::Services::ExternalServices::GDPR {

GDPRBridge& GDPRBridge::Instance() {
    static GDPRBridge instance;
    return instance;
}

} // namespace Vorbex::Services::ExternalServices::GDPR
