/*
 * Drives libcurl transfers from one function-local State that holds two lists. Start puts an
 * operation in the active list, or straight into the finished list when setup fails; Cancel moves
 * it to the finished list as aborted. Pump moves ended transfers from active to finished and then
 * raises their completions. The lists hold shared pointers, so a caller may drop its own reference
 * while a transfer runs.
 */
#include "engine/web/WebTransport.h"

#include "engine/log/Log.h"
#include "engine/web/WebOperation.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

struct WebTransport::State {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebOperation>> active;
    // Finished (or aborted, or failed to start), waiting for the next Pump to complete them.
    std::vector<std::shared_ptr<WebOperation>> finished;
    std::optional<std::string> caFile;
    bool pumping = false;

    // At program exit the easy handles still leave the multi handle before it is cleaned up.
    ~State() { WebTransport::DropAll(*this); }
};

WebTransport::State& WebTransport::GetState() {
    static State state;
    return state;
}

void WebTransport::Start(std::shared_ptr<WebOperation> op) {
    State& state = GetState();
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Created on demand, and again after DropAll has cleared it; the global initialisation above
    // runs once per process.
    if (state.multi == nullptr) state.multi = curl_multi_init();

    void* easy = op->BeginTransfer(CaFile());
    if (easy == nullptr || state.multi == nullptr ||
        curl_multi_add_handle(state.multi, static_cast<CURL*>(easy)) != CURLM_OK) {
        if (easy != nullptr) {
            op->ReleaseTransfer(false);
            op->SetError(WebErrorKind::Other, "cannot start the transfer");
            op->settled_ = true;
        }
        // A failed start is queued too, so its completion is raised by the next Pump and not from
        // inside Start.
        state.finished.push_back(std::move(op));
        return;
    }
    state.active.push_back(std::move(op));
}

void WebTransport::Cancel(std::shared_ptr<WebOperation> op) {
    State& state = GetState();
    auto it = std::find(state.active.begin(), state.active.end(), op);
    // An operation that is not active has no handle in the multi handle, so only the marking and
    // queueing below apply to it.
    if (it != state.active.end()) {
        curl_multi_remove_handle(state.multi, static_cast<CURL*>(op->EasyHandle()));
        state.active.erase(it);
    }
    op->sent_ = true;
    op->MarkAborted();
    state.finished.push_back(std::move(op));
}

void WebTransport::Pump() {
    State& state = GetState();
    if (state.pumping) return;
    state.pumping = true;

    if (state.multi != nullptr && !state.active.empty()) {
        int running = 0;
        curl_multi_perform(state.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are copied first, because curl_multi_remove_handle invalidates the
            // message.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto it = std::find_if(state.active.begin(), state.active.end(),
                                   [easy](const auto& op) { return op->EasyHandle() == easy; });
            curl_multi_remove_handle(state.multi, easy);
            if (it == state.active.end()) continue;
            std::shared_ptr<WebOperation> op = std::move(*it);
            state.active.erase(it);
            op->FinishTransfer(static_cast<int>(result));
            state.finished.push_back(std::move(op));
        }
    }

    // Swapped out first: what finishes during these handlers waits for the next Pump.
    std::vector<std::shared_ptr<WebOperation>> completing;
    completing.swap(state.finished);
    for (auto& op : completing) {
        // Caught per operation, so one throwing handler neither keeps the others from completing
        // nor leaves the pumping flag set.
        try {
            op->RaiseCompleted();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    state.pumping = false;
}

void WebTransport::Wait(int maxWaitMs) {
    State& state = GetState();
    if (!state.finished.empty() || state.active.empty() || state.multi == nullptr) return;
    // curl_multi_poll rejects a negative time-out, hence the clamp to 0.
    curl_multi_poll(state.multi, nullptr, 0, std::max(maxWaitMs, 0), nullptr);
}

std::size_t WebTransport::PendingCount() {
    State& state = GetState();
    // While Pump raises completions, the operations it has swapped out are no longer counted.
    return state.active.size() + state.finished.size();
}

void WebTransport::SetCaFile(std::optional<std::string> path) { GetState().caFile = std::move(path); }

std::optional<std::string> WebTransport::CaFile() {
    const State& state = GetState();
    // An explicit path wins even when it is empty, whereas an empty environment variable counts as
    // unset.
    if (state.caFile) return state.caFile;
    const char* fromEnvironment = std::getenv("JEWEL_CA_FILE");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return std::string(fromEnvironment);
    return std::nullopt;
}

// Sets the done flag without raising any completion. The State comes as an argument because its
// destructor calls this too. The multi handle goes last, after its easy handles have been removed.
void WebTransport::DropAll(State& state) {
    for (auto& op : state.active) {
        if (state.multi != nullptr) curl_multi_remove_handle(state.multi, static_cast<CURL*>(op->EasyHandle()));
        op->MarkAborted();
        op->done_ = true;
    }
    state.active.clear();
    for (auto& op : state.finished) op->done_ = true;
    state.finished.clear();
    if (state.multi != nullptr) {
        curl_multi_cleanup(state.multi);
        state.multi = nullptr;
    }
}

void WebTransport::ResetForTests() {
    State& state = GetState();
    DropAll(state);
    state.caFile.reset();
    state.pumping = false;
}

} // namespace Engine
