#pragma once

#include <string>
#include <vector>

namespace Platform::Facebook {

// The access token a successful log-in hands over.
struct AccessToken {
    std::string tokenString;
    std::string userId;
    std::vector<std::string> permissions;
};

} // namespace Platform::Facebook
