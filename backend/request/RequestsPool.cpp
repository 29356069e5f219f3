/*
 * Keeps requests for a later replay and sends the administrator ones one at a time. Flush starts a
 * replay or queues its promise behind the running one. Replay sends the first entry, Done decides
 * whether that entry leaves the pool, and Finish settles the promise and hands over to the next
 * waiting one. The pool in memory is written back after each change, so the stored list follows it
 * entry by entry.
 */
#include "backend/request/RequestsPool.h"

#include "backend/cache/DataCache.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/VorbexError.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace Vorbex::Services::DevTools::Request {
namespace {

using Cache::DataCache;
using Cache::TIME_UNIT;

// Answers that mean the request has nothing more to do on the backend, or never will.
bool CountsAsDone(const std::exception_ptr& error) {
    // Rethrowing is the way to reach the type held by an exception_ptr. The pointer must not be
    // null; Done checks that first.
    try {
        std::rethrow_exception(error);
    } catch (const VorbexError& e) {
        switch (e.Code) {
        case ERROR_STATUS::ALREADY_OPERATED:
        case ERROR_STATUS::UNGIVEN_X:
        case ERROR_STATUS::USER_NOT_FOUND:
        case ERROR_STATUS::WRONG_TOKEN:
        case ERROR_STATUS::NOT_LOGGED_IN: return true;
        // Other backend codes may pass with time, so the entry stays for a later replay.
        default: return false;
        }
    } catch (...) {
        return false;
    }
}

} // namespace

RequestsPool::RequestsPool() {
    auto stored = DataCache::GetList<APIRequest>(std::string(CACHE_KEY), false, std::nullopt);
    if (!stored) return;
    bool rewrite = false;
    for (auto& request : *stored) {
        // Null entries are left out, here and in AddRequest, because Replay dereferences the first
        // entry without a check.
        if (!request) {
            rewrite = true;
            continue;
        }
        // Every form the sender built carries "device": such an entry holds the sender's fields, credentials
        // and a stale signature among them.
        if (request->Parameters && request->Parameters->Has("device")) {
            for (const std::string_view field : RequestHandler::kCommonFields) request->Parameters->Remove(field);
            rewrite = true;
        }
        _pooledRequests.push_back(std::move(request));
    }
    // One write after the loop covers both dropped and stripped entries; a stored pool that needed
    // neither is not rewritten.
    if (rewrite) Store();
}

void RequestsPool::AddRequest(std::shared_ptr<APIRequest> request) {
    if (!request) return;
    _pooledRequests.push_back(std::move(request));
    Store();
}

void RequestsPool::Store() {
    DataCache::CacheList<APIRequest>(std::string(CACHE_KEY), _pooledRequests, -1, TIME_UNIT::Milliseconds, false,
                                     std::nullopt);
}

Engine::Promise<bool> RequestsPool::Flush(bool) {
    Engine::Promise<bool> result;
    // A replay removes the first entry once its request is done, so two replays must not interleave.
    if (replaying_) {
        // The queued copy and the returned one stand for the same promise, which Finish takes up
        // when its turn comes.
        waiting_.push_back(result);
        return result;
    }
    replaying_ = true;
    Replay(result);
    return result;
}

// Requests that settle at once are handled by the loop, without recursion. For a pending one the
// method returns, and the callback calls Replay again with the same promise once the answer is in.
void RequestsPool::Replay(Engine::Promise<bool> result) {
    try {
        for (;;) {
            // Player requests are dropped up to the first administrator request, and again after
            // each one sent. With player, admin, player, admin, the two admin requests go out and
            // the pool ends empty.
            while (!_pooledRequests.empty() && !_pooledRequests.front()->UseAdmin()) {
                _pooledRequests.erase(_pooledRequests.begin());
                Store();
            }
            if (_pooledRequests.empty()) {
                Finish(result, nullptr);
                return;
            }
            // This copy keeps the request alive after Done erases it from the pool, and is the
            // pointer Done searches for.
            const auto request = _pooledRequests.front();
            auto sent = RequestHandler::PostAsAdmin(request->Route, request->Parameters, request->UseAppSlug, false,
                                                    nullptr, std::nullopt);
            if (sent.IsPending()) {
                // Holds the pool until the answer arrives; shared_from_this needs the pool to be
                // owned by a shared_ptr.
                auto self = shared_from_this();
                sent.Then(
                    [self, request, result](const RequestHandler::ResponsePtr&) {
                        if (self->Done(request, nullptr, result)) self->Replay(result);
                    },
                    [self, request, result](const std::exception_ptr& error) {
                        if (self->Done(request, error, result)) self->Replay(result);
                    });
                return;
            }
            if (!Done(request, sent.Error(), result)) return;
        }
    } catch (...) {
        // A promise that is already settled has been through Finish, and a second pass would start
        // another waiting replay.
        if (result.IsPending()) Finish(result, std::current_exception());
    }
}

bool RequestsPool::Done(const std::shared_ptr<APIRequest>& request, const std::exception_ptr& error,
                        const Engine::Promise<bool>& result) {
    if (error && !CountsAsDone(error)) {
        Finish(result, error);
        return false;
    }
    // The search is by pointer, so two requests with equal content stay separate entries.
    const auto found = std::find(_pooledRequests.begin(), _pooledRequests.end(), request);
    if (found != _pooledRequests.end()) {
        _pooledRequests.erase(found);
        Store();
    }
    return true;
}

// Each waiting Flush gets a replay of its own over what is left. After a failure, the next one
// therefore tries the same first entry again.
void RequestsPool::Finish(const Engine::Promise<bool>& result, const std::exception_ptr& error) {
    std::optional<Engine::Promise<bool>> next;
    // The next turn is settled before the promise is, since its callbacks may call Flush. With a
    // replay waiting, replaying_ stays true and that Flush queues; otherwise it can start at once.
    if (!waiting_.empty()) {
        next = waiting_.front();
        waiting_.pop_front();
    } else {
        replaying_ = false;
    }
    if (error) result.Reject(error);
    else result.Resolve(true);
    if (next) Replay(*next);
}

} // namespace Vorbex::Services::DevTools::Request
