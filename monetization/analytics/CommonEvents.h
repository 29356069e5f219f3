#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorbex::Services::ExternalServices::Analytics {

// Menus, reachability and sessions. The first menu event of a run counts the session (saved, kept on logout)
// and reports the reachability and the session count.
class CommonEvents {
public:
    static constexpr std::string_view CACHE_KEY = "COMMON_EVENTS_CACHEKEY";

    static void Init();

    // Closes the last opened menu first, if there is one.
    static void OpenMenu(const std::string& menu);
    // With the seconds since the last OpenMenu as the value and "time". The last opened menu is kept, so the next
    // OpenMenu closes it once more.
    static void CloseMenu(const std::string& menu);
    static void Reachability();
    static void SessionCountEvent();
    static void SessionTimeEvent();

    static std::int32_t sessionCount();

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::Analytics
