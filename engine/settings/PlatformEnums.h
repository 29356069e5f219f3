/*
 * Declares the enumerations that describe the running environment, with conversions to and from
 * text. The names serve as setting values, so renaming one in the tables changes which texts are
 * accepted.
 */
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Numbered from 0 in the order written, so inserting a value in the middle shifts the numbers of
// those after it.
enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
    WebGLPlayer,
};

// Unknown comes last here, so a zero-initialised value is Afrikaans; in ApplicationInstallMode,
// Unknown is the first value and therefore 0.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown,
};

// How the running application was installed.
enum class ApplicationInstallMode { Unknown, Store, DeveloperBuild, Adhoc, Enterprise, Editor };

// A zero-initialised value is NotReachable.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The value's name as written above ("Android", "SerboCroatian", "ReachableViaLocalAreaNetwork", ...).
std::string_view ToString(RuntimePlatform value);
std::string_view ToString(SystemLanguage value);
std::string_view ToString(ApplicationInstallMode value);
std::string_view ToString(NetworkReachability value);

// Reads a name back, ignoring ASCII case; none for an unknown name.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
std::optional<ApplicationInstallMode> ParseInstallMode(std::string_view name);
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);

} // namespace Engine
