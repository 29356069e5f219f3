/*
 * Runs the registered data patches that are newer than the version saved in the data cache, in
 * ascending order, and saves the progress after each one. Patches have to be registered before
 * Apply, which hands the table to ApplyPatches once per run. Choice and order both rest on
 * CompareVersionList, which reads the dotted parts as numbers: 1.10 runs after 1.9, although the
 * map's text order puts it first. The applied flag and the table live in one static state.
 */
#include "backend/patches/PatchingApplier.h"

#include "backend/cache/DataCache.h"
#include "engine/settings/Application.h"
#include "foundation/errors/ArgumentError.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/log/DovixLog.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vorbex::Services::DevTools {
namespace {

using Cache::DataCache;
using Cache::TIME_UNIT;
using UI::Orlacon::DovixLog;

struct State {
    bool applied = false;
    PatchingApplier::Patches registeredPatches;
};

// Built on first use, so a patch can be registered even from another file's static initialiser.
State& GetState() {
    static State state;
    return state;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The platform's integer reading: white space around, an optional sign, decimal digits.
std::int32_t ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw FormatError();
    // The magnitude may reach 2147483648, one above the largest Int32, because -2147483648 is
    // valid. Without a minus sign the same digits are refused by the range check after the loop.
    std::int64_t magnitude = 0;
    bool overflow = false;
    for (const char c : text) {
        if (c < '0' || c > '9') throw FormatError();
        // After an overflow the sum stops growing, so the 64-bit value cannot wrap, but the loop
        // goes on: a later character that is no digit still gives FormatError, as in
        // "99999999999x".
        if (!overflow) {
            magnitude = magnitude * 10 + (c - '0');
            overflow = magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (overflow || value > std::numeric_limits<std::int32_t>::max())
        throw OverflowError("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(value);
}

// Empty parts are kept: "1..2" gives "1", "" and "2", and an empty version gives one empty part.
// ParseInt32 throws FormatError if the comparison reaches such a part.
std::vector<std::string> Split(const std::string& version) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

void SaveVersion(const std::string& version) {
    DataCache::CacheValue(std::string(PatchingApplier::KeyVersion), version, -1, TIME_UNIT::Milliseconds, true);
}

} // namespace

void PatchingApplier::RegisterPatch(const std::string& version, Patch patch) {
    auto& patches = GetState().registeredPatches;
    // Tested first because emplace would drop the second patch without a word.
    if (patches.contains(version)) {
        DovixLog::LogWarning(PATCH_ALREADY_EXIST);
        throw ArgumentError("An item with the same key has already been added. Key: " + version);
    }
    patches.emplace(version, std::move(patch));
}

void PatchingApplier::Apply(const std::optional<std::string>& startingFromVersion) {
    auto& state = GetState();
    if (state.applied) {
        DovixLog::LogWarning(ALREADY_PATCH);
        return;
    }
    // Set before the patches run, so neither a patch that throws nor one that calls Apply itself
    // can start a second pass in this run.
    state.applied = true;
    ApplyPatches(state.registeredPatches, startingFromVersion);
}

void PatchingApplier::ApplyPatches(const Patches& patches, const std::optional<std::string>& initialVersion) {
    const std::string current = Engine::Application::Version();
    const std::string saved = GetSavedVersion(initialVersion);
    // With nothing stored and no initial version, the saved version is the application's own, so
    // this returns and no patch runs.
    if (saved == current) return;
    std::vector<std::string> versions;
    versions.reserve(patches.size());
    for (const auto& entry : patches) versions.push_back(entry.first);
    for (const auto& version : GetNeededVersionsPatch(versions, saved)) {
        // The versions were copied from this map's keys, so the look-up finds its entry. An empty
        // function is skipped, yet its version is still saved as done.
        const auto found = patches.find(version);
        if (found->second) found->second();
        SaveVersion(version);
    }
    // Also reached when no patch was needed, as after an update without patches, so that the next
    // start finds equal versions and returns early.
    SaveActualVersion();
}

std::string PatchingApplier::GetSavedVersion(const std::optional<std::string>& initialVersion) {
    const auto stored = Libs::JSON::JSONNode::ToText(DataCache::GetValue(std::string(KeyVersion)));
    if (stored && !stored->empty()) return *stored;
    if (initialVersion) return *initialVersion;
    return Engine::Application::Version();
}

void PatchingApplier::SaveActualVersion() { SaveVersion(Engine::Application::Version()); }

std::vector<std::string> PatchingApplier::GetNeededVersionsPatch(const std::vector<std::string>& registeredVersions,
                                                                 const std::string& actualVersion) {
    std::vector<std::string> sorted = registeredVersions;
    // Versions such as "1.2" and "1.02" compare as equal though their texts differ; the stable
    // sort keeps them in the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return CompareVersionString(a, b) < 0;
    });
    std::vector<std::string> needed;
    // Strictly newer, because the patch of the saved version itself counts as done.
    for (auto& version : sorted)
        if (CompareVersionString(version, actualVersion) > 0) needed.push_back(std::move(version));
    return needed;
}

std::int32_t PatchingApplier::CompareVersionString(const std::optional<std::string>& v1,
                                                   const std::optional<std::string>& v2) {
    if (!v1 || !v2) return v1 ? 1 : -1;
    return CompareVersionList(Split(*v1), Split(*v2));
}

std::int32_t PatchingApplier::CompareVersionArray(const std::vector<std::string>& v1,
                                                  const std::vector<std::string>& v2) {
    return CompareVersionList(v1, v2);
}

// The first differing part from the left decides: 1.10 against 1.9 gives 1, since 10 > 9. If one
// list runs out with no difference, the longer one is newer, so 1.4 against 1.4.0 gives -1. Parts
// behind the deciding one are not parsed, so a malformed one there does not throw.
std::int32_t PatchingApplier::CompareVersionList(std::vector<std::string> v1, std::vector<std::string> v2) {
    std::size_t i = 0;
    for (; i < v1.size(); ++i) {
        if (i >= v2.size()) return 1;
        const std::int32_t a = ParseInt32(v1[i]);
        const std::int32_t b = ParseInt32(v2[i]);
        if (a > b) return 1;
        if (a < b) return -1;
    }
    return i < v2.size() ? -1 : 0;
}

bool PatchingApplier::applied() { return GetState().applied; }

// Refers to the live table: later registrations show through it, and ResetForTests empties it.
const PatchingApplier::Patches& PatchingApplier::registeredPatches() { return GetState().registeredPatches; }

void PatchingApplier::ResetForTests() { GetState() = State(); }

} // namespace Vorbex::Services::DevTools
