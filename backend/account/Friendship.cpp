/*
 * Searches for users and passes Facebook friends on to the backend. ImportAllFacebookFriends
 * chains the other steps: FetchAllFacebookriends collects the ids from Facebook, and
 * AddFacebookFriends posts them in one request. AddFacebookFriend wraps a single id in an array
 * and takes the same route, so the request is built in one place.
 */
#include "backend/account/Friendship.h"

#include "backend/account/Session.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/VorbexError.h"
#include "foundation/facebook/FBDelegate.h"

namespace Vorbex::Services::MetaGame {
namespace {

using DevTools::Request::APIResponse;
using DevTools::Request::ERROR_STATUS;
using DevTools::Request::RequestHandler;
using DevTools::Request::VorbexError;
using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

} // namespace

Engine::Promise<Friendship::UserList> Friendship::SearchVorbexUser(const std::string& prefix) {
    // Without a session id the search is rejected here and no request is sent.
    if (!Session::Instance()->Id)
        return Engine::Promise<UserList>::Rejected(VorbexError(ERROR_STATUS::NOT_LOGGED_IN, "You are not logged in."));
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("prefix", prefix);
    return RequestHandler::Post("/friendship/search", parameters, true)
        .Then([](const std::shared_ptr<APIResponse>& response) {
            if (!response || !response->Data) throw VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "Could not parse JSONObject.");
            const auto users = response->Data->Get("users");
            UserList list;
            // A missing or null "users" counts as no matches and gives an empty list, while a
            // value of another type than an array is an error.
            if (Libs::JSON::IsNullLike(users)) return list;
            if (!users->IsArray()) throw VorbexError(ERROR_STATUS::UNKNOWN_ERROR, "Could not parse JSONObject.");
            // An element that is null still adds a User, built from a null object, so the list has
            // as many entries as the array.
            for (const auto& element : users->Children())
                list.push_back(std::make_shared<User>(element ? element->AsObject() : nullptr));
            return list;
        });
}

Friendship::ResponsePromise Friendship::ImportAllFacebookFriends(bool forceAdd) {
    return FetchAllFacebookriends().Then([forceAdd](const JSONArrayPtr& ids) { return AddFacebookFriends(ids, forceAdd); });
}

Engine::Promise<Friendship::JSONArrayPtr> Friendship::FetchAllFacebookriends() {
    Tools::Facebook::FBDelegate request("/me/friends?fields=id");
    request.StartCall();
    return request.ResultPromise().Then([](const std::shared_ptr<JSONObject>& result) {
        auto ids = std::make_shared<JSONArray>();
        const auto data = result ? result->Get("data") : nullptr;
        // No result or no "data" gives an empty array rather than an error, which
        // AddFacebookFriends then answers with success.
        if (Libs::JSON::IsNullLike(data)) return ids;
        for (const auto& friendNode : data->Children()) {
            if (!friendNode) continue;
            // Friends without a readable id are left out, so the array can be shorter than the
            // list Facebook returned.
            if (auto id = JSONNode::ToText(friendNode->Get("id"))) ids->Add(Libs::JSON::MakeTextNode(std::move(*id)));
        }
        return ids;
    });
}

Friendship::ResponsePromise Friendship::AddFacebookFriends(const JSONArrayPtr& facebookIds, bool forceAdd) {
    // With nothing to add, the caller gets a success response and the backend is not contacted.
    if (!facebookIds || facebookIds->Count() == 0) return ResponsePromise::Resolved(APIResponse::SuccessResponse());
    auto parameters = std::make_shared<JSONObject>();
    // The array is sent as its JSON text, a single string value, not as a nested array.
    parameters->Accumulate("facebook_ids", facebookIds->ToString());
    const char* route = forceAdd ? "/friendship/add/facebook/friends" : "/friendship/add/facebook";
    return RequestHandler::Post(route, parameters, true);
}

Friendship::ResponsePromise Friendship::AddFacebookFriend(const std::string& facebookId, bool forceAdd) {
    auto ids = std::make_shared<JSONArray>();
    // The id is stored as a text node, the same form FetchAllFacebookriends produces, so both
    // callers send the same kind of list.
    ids->Add(Libs::JSON::MakeTextNode(facebookId));
    return AddFacebookFriends(ids, forceAdd);
}

} // namespace Vorbex::Services::MetaGame
