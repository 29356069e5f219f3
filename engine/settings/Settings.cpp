/*
 * Resolves named settings from four sources, in this order: values set by tests, command-line
 * options, environment variables and built-in defaults. Init parses the command line, stores the
 * result and checks the effective value of each known setting that has a validator. The typed
 * getters all go through Get and convert its text on each call, throwing SettingsError when it
 * does not fit. One mutex guards the stored maps, and code holding it must not call Get, which
 * locks it again.
 */
#include "engine/settings/Settings.h"

#include "engine/settings/PlatformEnums.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

namespace Engine {
namespace {

// The whole text must be one number that fits 32 bits: "12px" stops early at "p", "+5" and " 5" do
// not start a number for from_chars, and "3000000000" is out of range. All are refused.
bool IsInt(std::string_view v) {
    std::int32_t out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && !v.empty();
}
bool IsNumber(std::string_view v) {
    float out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && !v.empty();
}
// Empty text needs no test of its own, as from_chars reports an error for it. The upper bound is
// 2147483647, the largest 32-bit value.
bool IsPositiveInt(std::string_view v) {
    std::int32_t out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out > 0;
}
bool IsPlatform(std::string_view v) { return ParseRuntimePlatform(v).has_value(); }
bool IsLanguage(std::string_view v) { return ParseSystemLanguage(v).has_value(); }
bool IsInstallMode(std::string_view v) { return ParseInstallMode(v).has_value(); }
bool IsReachability(std::string_view v) { return ParseNetworkReachability(v).has_value(); }

// Each row holds the name, the default, a description and an optional validator. An empty default
// means Get finds no value, so the caller's fallback applies. A null validator means Init accepts
// any text for that setting.
constexpr SettingInfo kKnown[] = {
    {"assets-path", "assets", "folder of the packaged assets (Resources/ and StreamingAssets/ inside it)", nullptr},
    {"persistent-data-path", "data", "folder of the data kept on the device; created when first needed", nullptr},
    {"prefs-file", "prefs.sqlite", "preferences database, relative to the persistent data folder", nullptr},
    {"device-id", "", "unique device identifier; default: generated once, kept in <persistent>/device_id", nullptr},
    {"device-model", "Headless", "device model", nullptr},
    {"device-name", "", "user-visible device name; default: the host name", nullptr},
    {"system-language", "English", "system language (English, French, ..., Unknown)", IsLanguage},
    {"platform", "Android", "running platform (Android, IPhonePlayer, LinuxPlayer, ...)", IsPlatform},
    {"app-version", "1.0.0", "application version", nullptr},
    {"app-identifier", "com.jewelworkshop.game", "application identifier (package id)", nullptr},
    {"product-name", "Jewel Workshop", "product name", nullptr},
    {"company-name", "Jewel Workshop Team", "company name", nullptr},
    {"install-mode", "Store", "install mode (Store, DeveloperBuild, Adhoc, Enterprise, Editor, Unknown)",
     IsInstallMode},
    {"internet-reachability", "ReachableViaLocalAreaNetwork",
     "internet reachability (NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)",
     IsReachability},
    {"screen-width", "1080", "screen width in pixels", IsInt},
    {"screen-height", "2340", "screen height in pixels", IsInt},
    {"screen-dpi", "420", "screen density in dots per inch", IsNumber},
    {"web-timeout", "5000",
     "time-out in milliseconds of a web transfer whose caller sets none (0 or less: none)", IsInt},
    {"max-response-bytes", "67108864",
     "largest reply body a web transfer keeps in memory, in bytes (downloads to a file are not bound)",
     IsPositiveInt},
};

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> overrides; // set by tests
    std::map<std::string, std::string, std::less<>> options;   // from the command line
    std::vector<std::string> arguments;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

std::optional<std::string> FromEnvironment(std::string_view name) {
    const std::string variable = Settings::EnvironmentName(name);
    // A variable that is set but empty still counts as a value, and so hides the default.
    if (const char* value = std::getenv(variable.c_str())) return std::string(value);
    return std::nullopt;
}

} // namespace

// Given "--screen-width=720 --app-version 2.0 --verbose -- --raw", the options become screen-width
// "720", app-version "2.0" and verbose "true", and "--raw" becomes an argument. The first entry of
// argv is skipped. When an option is repeated, the last one wins.
void Settings::Init(int argc, const char* const* argv) {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> arguments;
    bool onlyArguments = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (onlyArguments || arg.size() < 3 || arg.substr(0, 2) != "--") {
            if (arg == "--") {
                onlyArguments = true;
                continue;
            }
            arguments.emplace_back(arg);
            continue;
        }
        arg.remove_prefix(2);
        // Splits at the first "=", so "--a=b=c" gives a the value "b=c".
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            options[std::string(arg.substr(0, eq))] = std::string(arg.substr(eq + 1));
        } else if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
            options[std::string(arg)] = argv[++i];
        } else {
            options[std::string(arg)] = "true";
        }
    }
    {
        // The lock ends with this block, because the checks below call Get, which takes the same
        // non-recursive mutex.
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.options = std::move(options);
        state.arguments = std::move(arguments);
    }
    // Checks the value in effect, so a bad environment variable is caught as well, unless an
    // option or a test value hides it. When this throws, the new options are already stored.
    for (const auto& info : kKnown) {
        if (!info.isValid) continue;
        if (auto value = Get(info.name); value && !info.isValid(*value)) Invalid(info.name, *value);
    }
}

std::optional<std::string> Settings::Get(std::string_view name) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (auto it = state.overrides.find(name); it != state.overrides.end()) return it->second;
        if (auto it = state.options.find(name); it != state.options.end()) return it->second;
    }
    if (auto value = FromEnvironment(name)) return value;
    // Names outside the table can still be found in the sources above; they merely have no
    // default.
    if (const SettingInfo* info = Find(name); info && !info->defaultValue.empty())
        return std::string(info->defaultValue);
    return std::nullopt;
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
    auto value = Get(name);
    return value ? *value : std::string(fallback);
}

std::int32_t Settings::GetInt(std::string_view name, std::int32_t fallback) {
    auto value = Get(name);
    if (!value) return fallback;
    std::int32_t out = 0;
    // Invalid always throws, so the conversion below only sees text that has passed the check. An
    // empty value is refused here too; the fallback is for a missing one.
    if (!IsInt(*value)) Invalid(name, *value);
    std::from_chars(value->data(), value->data() + value->size(), out);
    return out;
}

float Settings::GetFloat(std::string_view name, float fallback) {
    auto value = Get(name);
    if (!value) return fallback;
    float out = 0;
    if (!IsNumber(*value)) Invalid(name, *value);
    std::from_chars(value->data(), value->data() + value->size(), out);
    return out;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
    auto value = Get(name);
    // Unlike the numeric getters, this treats empty text as missing. The accepted words are
    // case-sensitive: "True" throws.
    if (!value || value->empty()) return fallback;
    if (*value == "true") return true;
    if (*value == "false") return false;
    Invalid(name, *value);
}

// The value is not checked here; a bad one shows when a typed getter reads it.
void Settings::Set(std::string_view name, std::string value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides[std::string(name)] = std::move(value);
}

// Removes only the test value, so an option, variable or default of that name takes effect again.
void Settings::Unset(std::string_view name) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (auto it = state.overrides.find(name); it != state.overrides.end()) state.overrides.erase(it);
}

const std::vector<std::string>& Settings::Arguments() { return State().arguments; }

// "screen-width" becomes "JEWEL_SCREEN_WIDTH". Digits, capitals and other characters are kept as
// they are.
std::string Settings::EnvironmentName(std::string_view name) {
    std::string variable = "JEWEL_";
    for (char c : name) {
        if (c == '-') variable += '_';
        else if (c >= 'a' && c <= 'z') variable += static_cast<char>(c - 'a' + 'A');
        else variable += c;
    }
    return variable;
}

std::span<const SettingInfo> Settings::Known() { return kKnown; }

// The pointer refers to the constant table and stays valid for the whole run; it is null for an
// unlisted name. Case matters.
const SettingInfo* Settings::Find(std::string_view name) {
    for (const auto& info : kKnown)
        if (info.name == name) return &info;
    return nullptr;
}

void Settings::Invalid(std::string_view name, std::string_view value) {
    throw SettingsError("Invalid value \"" + std::string(value) + "\" for the setting " + std::string(name) +
                        " (option --" + std::string(name) + ", environment variable " + EnvironmentName(name) + ")");
}

// Environment variables and defaults are not stored here, so they still apply afterwards.
void Settings::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides.clear();
    state.options.clear();
    state.arguments.clear();
}

} // namespace Engine
