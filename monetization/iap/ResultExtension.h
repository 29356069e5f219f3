#pragma once

#include "platform/purchasing/SubscriptionInfo.h"

namespace Vorbex::Services::ExternalServices::IAP {

class ResultExtension {
public:
    // Only a definite yes is true; "cannot tell" is no.
    static bool ToBool(Platform::Purchasing::Answer r) { return r == Platform::Purchasing::Answer::True; }
};

} // namespace Vorbex::Services::ExternalServices::IAP
