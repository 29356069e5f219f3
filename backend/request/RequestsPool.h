#pragma once

#include "backend/request/APIRequest.h"
#include "backend/request/APIResponse.h"
#include "engine/promise/Promise.h"

#include <deque>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace Vorbex::Services::DevTools::Request {

// Requests that failed because the backend's host could not be resolved, kept oldest first in the data-cache
// entry "POOLED_REQUESTS" (no expiry) so that they survive a restart, and replayed later. A pooled request holds
// only its caller's own fields: the sender adds its own (device, credentials, signature) afresh at each replay.
// Main thread only; create with std::make_shared.
class RequestsPool : public std::enable_shared_from_this<RequestsPool> {
public:
    static constexpr std::string_view CACHE_KEY = "POOLED_REQUESTS";

    // Loads the stored pool. Entries stored with the sender's fields in them (an older form) are stripped of
    // those fields, and the pool is written again.
    RequestsPool();

    // Appends and stores the pool.
    void AddRequest(std::shared_ptr<APIRequest> request);

    // Drops the player requests unsent and sends the administrator requests one after another, oldest first; a
    // request answered, or refused with 702, 100, 302, 601 or 607, leaves the pool. Any other failure stops the
    // replay and rejects with it; that request stays first. A replay asked for while one runs starts when it ends.
    Engine::Promise<bool> Flush(bool isSDKInit);

    const std::vector<std::shared_ptr<APIRequest>>& PooledRequests() const { return _pooledRequests; }

private:
    void Store();
    void Replay(Engine::Promise<bool> result);
    // Removes a request that is done (error: how its replay failed, if it did); false when the replay stops.
    bool Done(const std::shared_ptr<APIRequest>& request, const std::exception_ptr& error,
              const Engine::Promise<bool>& result);
    void Finish(const Engine::Promise<bool>& result, const std::exception_ptr& error);

    std::vector<std::shared_ptr<APIRequest>> _pooledRequests;
    bool replaying_ = false;
    std::deque<Engine::Promise<bool>> waiting_;
};

} // namespace Vorbex::Services::DevTools::Request
