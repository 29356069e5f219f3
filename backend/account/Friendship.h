#pragma once

#include "backend/account/User.h"
#include "backend/request/APIResponse.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONArray.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame {

// The player's friends: backend searches and the social network's friends list. Main thread only.
class Friendship {
public:
    using ResponsePromise = Engine::Promise<std::shared_ptr<DevTools::Request::APIResponse>>;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;
    using UserList = std::vector<std::shared_ptr<User>>;

    // Players whose names start with prefix ("/friendship/search"). Without an account id: VorbexError 607
    // "You are not logged in.". An answer whose "users" (or whose data) is no array or object rejects with
    // VorbexError -1 "Could not parse JSONObject."; no "users" gives an empty list.
    static Engine::Promise<UserList> SearchVorbexUser(const std::string& prefix);
    static ResponsePromise ImportAllFacebookFriends(bool forceAdd);
    // The social-network ids of the player's friends ("/me/friends?fields=id"), in order.
    static Engine::Promise<JSONArrayPtr> FetchAllFacebookriends();
    // No ids: the shared success answer, nothing sent. Otherwise "facebook_ids" = the array's JSON text.
    static ResponsePromise AddFacebookFriends(const JSONArrayPtr& facebookIds, bool forceAdd);
    static ResponsePromise AddFacebookFriend(const std::string& facebookId, bool forceAdd);
};

} // namespace Vorbex::Services::MetaGame
