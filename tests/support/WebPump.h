#pragma once

#include <chrono>
#include <functional>

namespace Engine {
class WebOperation;
}

namespace TestSupport {

// Drives the engine's web transport the way the frame loop does (Pump), waiting on its sockets in between,
// until `done` holds. The limit only guards against a hung test: false when it ran out.
bool PumpWebUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
bool PumpWebUntilDone(const Engine::WebOperation& op, std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace TestSupport
