#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::ExternalServices::VorbexerChecker {

// Tells whether a player id belongs to the maker's staff, and how the application was installed.
class VorbexerChecker {
public:
    enum class InstallSource : std::int32_t { Editor = -1, Debug = 0, Test = 1, Store = 2, Unknown = 9999 };

    // The setting holding the staff player ids, separated by commas (spaces around an id are ignored).
    static constexpr std::string_view kStaffIdsSetting = "staff-account-ids";

    // The staff ids, read from the setting on first use and kept for the run. Empty entries are dropped.
    static const std::vector<std::string>& VorbexerGameAccounts();

    // True exactly when a staff id equals the whole id (ordinal, case-sensitive). Null and the empty text never
    // are staff.
    static bool IsVorbexer(const std::optional<std::string>& GameAccountId);
    // Store: fixed when the player application is built.
    static InstallSource GetInstallSource();
    // The engine's install mode of the running application.
    static InstallSource GetSourceFromPlexa();

    static void ResetForTests();
};

} // namespace Vorbex::Services::ExternalServices::VorbexerChecker
