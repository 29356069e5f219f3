#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::DevTools {

// One-time data patches run when the application is updated: an action per application version, run once per
// version change for every registered version newer than the one that last ran on the device (kept in the data
// cache under "PATCH_VERSION"). A version is decimal parts joined by ".", such as 1.4.10.
class PatchingApplier {
public:
    using Patch = std::function<void()>;
    using Patches = std::map<std::string, Patch>;

    static constexpr std::string_view ALREADY_PATCH = "PATCHS ALREADY APPLIED";
    static constexpr std::string_view PATCH_ALREADY_EXIST = "A PATCHS ALREADY EXIST FOR THIS VERSION";
    static constexpr std::string_view KeyVersion = "PATCH_VERSION";

    // A version registered already keeps its first patch: logged, then ArgumentError.
    static void RegisterPatch(const std::string& version, Patch patch);
    // At most once per run. `startingFromVersion` is the version assumed when none is stored.
    static void Apply(const std::optional<std::string>& startingFromVersion = std::nullopt);
    // Runs, oldest first, the patches newer than the saved version when it differs from the application's.
    // Each patch's version is stored once it has run, the application's version once all have: a patch that
    // fails is tried again at the next start.
    static void ApplyPatches(const Patches& patches, const std::optional<std::string>& initialVersion);
    // The stored version when not empty; else initialVersion when given; else the application's version.
    static std::string GetSavedVersion(const std::optional<std::string>& initialVersion);
    static void SaveActualVersion();
    // The registered versions newer than actualVersion, oldest first.
    static std::vector<std::string> GetNeededVersionsPatch(const std::vector<std::string>& registeredVersions,
                                                           const std::string& actualVersion);

    // -1, 0 or 1. Either null: 1 when v1 is not null, else -1. A part that is no 32-bit decimal integer throws
    // FormatError (OverflowError when too large).
    static std::int32_t CompareVersionString(const std::optional<std::string>& v1, const std::optional<std::string>& v2);
    static std::int32_t CompareVersionArray(const std::vector<std::string>& v1, const std::vector<std::string>& v2);
    static std::int32_t CompareVersionList(std::vector<std::string> v1, std::vector<std::string> v2);

    static bool applied();
    static const Patches& registeredPatches();
    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools
