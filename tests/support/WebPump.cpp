/*
 * Drives the web transport from the calling thread until a condition holds or the time limit
 * passes.
 */
#include "tests/support/WebPump.h"

#include "engine/web/WebOperation.h"
#include "engine/web/WebTransport.h"

namespace TestSupport {

bool PumpWebUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Engine::WebTransport::Pump();
        // Tested before the deadline, so even a zero limit pumps once and can still succeed.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Engine::WebTransport::Wait(5);
    }
}

bool PumpWebUntilDone(const Engine::WebOperation& op, std::chrono::milliseconds limit) {
    return PumpWebUntil([&op] { return op.IsDone(); }, limit);
}

} // namespace TestSupport
