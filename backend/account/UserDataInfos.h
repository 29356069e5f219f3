#pragma once

#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::UserDataInfos {

// The first-run marker: remembers the application version of the device's first launch (data-cache key
// FIRST_VERSION_PLAYED, current environment, no expiry) and tells whether this run is that first one.
class UserDataInfos {
public:
    static constexpr std::string_view FIRST_VERSION_PLAYED = "FIRST_VERSION_PLAYED_BY_USER";

    // Created on first use (main thread).
    static std::shared_ptr<UserDataInfos> Instance();

    // Runs SaveFirstVersionPlayed().
    UserDataInfos();

    // When the preferences store lacks the key: IsFirstSession becomes true and the key is written with
    // {"value": the running application's version}. Otherwise nothing changes.
    void SaveFirstVersionPlayed();

    bool IsFirstSession = false;

    static void ResetForTests();
};

} // namespace Vorbex::Services::MetaGame::UserDataInfos
