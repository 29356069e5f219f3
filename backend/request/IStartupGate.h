#pragma once

#include "backend/request/LoginResponse.h"
#include "engine/promise/Promise.h"

#include <memory>

namespace Vorbex::Services::DevTools::Request {

// The start-up gate every backend request asks before it is built. A request that needs an account waits for
// the gate's account stages; isSDKInit is set by callers that run inside the gate, so as not to wait for
// themselves.
class IStartupGate {
public:
    virtual ~IStartupGate() = default;
    virtual Engine::Promise<std::shared_ptr<LoginResponse>> Init(bool autoCreateAccount, bool isAdmin,
                                                                 bool isSDKInit) = 0;
};

} // namespace Vorbex::Services::DevTools::Request
