#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A setting has a value that is wrong for it (a count that is no number, an unknown platform name, ...).
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SettingInfo {
    std::string_view name;         // option "--" + name, environment variable EnvironmentName(name)
    std::string_view defaultValue; // empty: none (the fact is computed, see meaning)
    std::string_view meaning;
    bool (*isValid)(std::string_view value) = nullptr; // null: any text
};

// Settings from the command line and the environment. A setting "name" is read, first match wins, from: a value
// set by a test, the option "--name=value" or "--name value" (a bare "--name" is "true"), the environment
// variable JEWEL_NAME (upper case, "-" as "_"), and the default of the known settings. Options the engine does
// not know are kept too, for the game's own use; arguments that are no option are kept in order.
class Settings {
public:
    // Throws SettingsError naming the option and the variable when a known setting has an invalid value.
    static void Init(int argc, const char* const* argv);

    static std::optional<std::string> Get(std::string_view name);
    static std::string GetString(std::string_view name, std::string_view fallback = {});
    // Throw SettingsError when the value is not a number.
    static std::int32_t GetInt(std::string_view name, std::int32_t fallback);
    static float GetFloat(std::string_view name, float fallback);
    // "true" or "false"; none or empty gives the fallback. Throws SettingsError for any other text.
    static bool GetBool(std::string_view name, bool fallback);

    static void Set(std::string_view name, std::string value);
    static void Unset(std::string_view name);
    static const std::vector<std::string>& Arguments();

    static std::string EnvironmentName(std::string_view name);
    static std::span<const SettingInfo> Known();
    static const SettingInfo* Find(std::string_view name);

    // An error for a setting whose value cannot be used, naming where it comes from.
    [[noreturn]] static void Invalid(std::string_view name, std::string_view value);

    static void ResetForTests();
};

} // namespace Engine
