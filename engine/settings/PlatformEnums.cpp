/*
 * Converts four enumerations to and from their names through one constant table each. The ToString
 * overloads scan a table by value and the Parse functions scan the same table by name, so both
 * directions agree as long as each enumerator has one row. There is no state to initialise or
 * lock. A new enumerator needs a row here and a larger table size, otherwise it has no name and
 * cannot be parsed.
 */
#include "engine/settings/PlatformEnums.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// The size is part of the type and is written by hand. Too many rows do not compile, but too few
// do: the remaining slots are zero-filled, pairing the enumerator numbered 0 with an empty name,
// which a search for empty text would then find.
template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<RuntimePlatform, 9> kPlatforms{{
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
}};

// "Chinese", "ChineseSimplified" and "ChineseTraditional" are separate rows. Names are compared
// whole, so the shorter one never matches a longer one.
constexpr NameTable<SystemLanguage, 43> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// "Unknown" is an ordinary row here, as in the languages: parsing that word yields the enumerator,
// while unrecognised text yields no value. Callers can tell the two apart.
constexpr NameTable<ApplicationInstallMode, 6> kInstallModes{{
    {ApplicationInstallMode::Unknown, "Unknown"},
    {ApplicationInstallMode::Store, "Store"},
    {ApplicationInstallMode::DeveloperBuild, "DeveloperBuild"},
    {ApplicationInstallMode::Adhoc, "Adhoc"},
    {ApplicationInstallMode::Enterprise, "Enterprise"},
    {ApplicationInstallMode::Editor, "Editor"},
}};

constexpr NameTable<NetworkReachability, 3> kReachability{{
    {NetworkReachability::NotReachable, "NotReachable"},
    {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
    {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Besides being a quick exit, this keeps b[i] in range, as the loop is bounded by the size of
    // a alone.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are shifted, for example 'Q' (81) to 81 - 65 + 97 = 113, 'q'. The result
        // does not depend on the locale, and bytes outside ASCII must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class E, std::size_t N>
std::string_view NameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // Reached for a number cast to the enumeration that has no row. The caller gets an empty view,
    // not an exception.
    return {};
}

// Returns the first row whose name matches. No two names within a table differ by case alone, so
// the order of the rows does not affect the result.
template <class E, std::size_t N>
std::optional<E> ValueOf(const NameTable<E, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (EqualsIgnoringCase(n, name)) return v;
    return std::nullopt;
}

} // namespace

// The view returned points at a string literal in the table, so it stays valid for the whole run
// and needs no copy.
std::string_view ToString(RuntimePlatform value) { return NameOf(kPlatforms, value); }
std::string_view ToString(SystemLanguage value) { return NameOf(kLanguages, value); }
std::string_view ToString(ApplicationInstallMode value) { return NameOf(kInstallModes, value); }
std::string_view ToString(NetworkReachability value) { return NameOf(kReachability, value); }

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) { return ValueOf(kPlatforms, name); }
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) { return ValueOf(kLanguages, name); }
std::optional<ApplicationInstallMode> ParseInstallMode(std::string_view name) {
    return ValueOf(kInstallModes, name);
}
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
    return ValueOf(kReachability, name);
}

} // namespace Engine
