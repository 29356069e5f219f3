#pragma once

#include "engine/scene/Routine.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebPumpHook.h"

#include <memory>
#include <utility>

namespace Engine {

// co_await WaitForWebOperation(op) in a routine: goes on at once when the operation is done (or there is none),
// else in the routine step of the first frame after it completed. Makes sure the frame loop pumps the transport.
// The operation is kept alive by the wait.
class WaitForWebOperation : public Detail::PolledAwaiter {
public:
    explicit WaitForWebOperation(std::shared_ptr<WebOperation> operation)
        : PolledAwaiter([operation = std::move(operation)] { return !operation || operation->IsDone(); }) {
        WebPumpHook::Install();
    }
};

} // namespace Engine
