#pragma once

#include "engine/core/Event.h"
#include "platform/purchasing/PurchasingTypes.h"

#include <exception>
#include <string>

namespace Vorbex::Services::Monetization::IAP {

// The store controllers' six event types. A null exception_ptr is "no exception".
struct IAPDelegate {
    using ControllerInitialized = Engine::Event<>;
    using ControllerInitializedFailed = Engine::Event<Platform::Purchasing::InitializationFailureReason>;
    using StartRestoring = Engine::Event<bool, std::exception_ptr>;
    using EndRestoring = Engine::Event<bool>;
    using PurchaseCompleted = Engine::Event<std::string>;              // store id
    using PurchaseFailed = Engine::Event<std::string, std::string>;    // store id, reason
};

} // namespace Vorbex::Services::Monetization::IAP
