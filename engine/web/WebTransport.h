#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class WebOperation;

// Runs every web operation on libcurl's multi interface, with no thread of its own: Pump() advances the
// transfers and completes the finished ones, so completions happen wherever Pump is called (the frame loop,
// once a frame). Main-thread use only.
class WebTransport {
public:
    // Non-blocking: advances the transfers, then completes the operations that finished (their OnCompleted is
    // raised here; an exception escaping a handler is logged). Operations finishing or aborted during those
    // handlers complete at the next Pump. Calls made from inside a completion handler do nothing.
    static void Pump();
    // Waits up to maxWaitMs for activity on the transfers' sockets (or libcurl's own timers). Returns at once
    // when a completion is pending or nothing is in flight. For headless loops and tests; never needed by Pump.
    static void Wait(int maxWaitMs);
    // Operations sent and not yet completed.
    static std::size_t PendingCount();

    // Certificates to trust instead of the system's: a PEM file. Unset, the environment variable JEWEL_CA_FILE
    // is used when it is set. Peer and host verification stay on either way.
    static void SetCaFile(std::optional<std::string> path);
    static std::optional<std::string> CaFile();

    // Ends every transfer without completing it, forgets the CA setting and closes all connections.
    static void ResetForTests();

private:
    friend class WebOperation;
    struct State;
    static State& GetState();
    static void Start(std::shared_ptr<WebOperation> op);
    static void Cancel(std::shared_ptr<WebOperation> op);
    static void DropAll(State& state);
};

} // namespace Engine
