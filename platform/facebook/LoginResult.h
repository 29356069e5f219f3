#pragma once

#include "platform/facebook/AccessToken.h"

#include <optional>
#include <string>
#include <utility>

namespace Platform::Facebook {

// What a log-in answers. The player counts as logged in after an answer that carries a token and is neither
// cancelled nor in error.
struct LoginResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
    std::optional<AccessToken> accessToken;

    static LoginResult LoggedIn(std::string token, std::string userId = "10001") {
        LoginResult result;
        result.accessToken = AccessToken{std::move(token), std::move(userId), {}};
        result.rawResult = "{}";
        return result;
    }
    static LoginResult Cancelled() {
        LoginResult result;
        result.cancelled = true;
        return result;
    }
    static LoginResult Failed(std::string error) {
        LoginResult result;
        result.error = std::move(error);
        return result;
    }
};

} // namespace Platform::Facebook
