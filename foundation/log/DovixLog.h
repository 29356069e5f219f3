#pragma once

#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/LogSource.h"
#include "foundation/log/LogText.h"
#include "foundation/log/LogType.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Vorbex::Services::UI::Orlacon {

// A free tag for a line that belongs to no LogSource: DovixLog::Log(FreeTag{"ui"}, "shown"). A distinct type, so
// that a first text argument is never mistaken for a tag.
struct FreeTag {
    explicit FreeTag(std::string_view name) : name(name) {}
    std::string_view name;
};

// The SDK's log front end. A line has a source (or a free tag) and a level; warnings and errors always reach the
// engine's log, information lines only when the tag filter enables their source (free tags: custom tags as a
// whole). The message is the text form of `text` followed by " " + the text form of each further value.
// Any thread: the filter is loaded and asked under a lock; changing the filter itself is the main thread's.
class DovixLog {
public:
    static constexpr std::string_view kFilterAssetPath = "Console/ConsoleTagEnablerObject";

    template <class Text, class... Objs>
    static void Log(LogSource tag, const Text& text, const Objs&... objs) {
        Write({}, tag, LogType::Log, text, objs...);
    }
    template <class Text, class... Objs>
    static void LogWarning(LogSource tag, const Text& text, const Objs&... objs) {
        Write({}, tag, LogType::Warning, text, objs...);
    }
    template <class Text, class... Objs>
    static void LogError(LogSource tag, const Text& text, const Objs&... objs) {
        Write({}, tag, LogType::Error, text, objs...);
    }

    template <class Text, class... Objs>
    static void Log(FreeTag tag, const Text& text, const Objs&... objs) {
        Write(tag.name, LogSource::Dovix, LogType::Log, text, objs...);
    }
    template <class Text, class... Objs>
    static void LogWarning(FreeTag tag, const Text& text, const Objs&... objs) {
        Write(tag.name, LogSource::Dovix, LogType::Warning, text, objs...);
    }
    template <class Text, class... Objs>
    static void LogError(FreeTag tag, const Text& text, const Objs&... objs) {
        Write(tag.name, LogSource::Dovix, LogType::Error, text, objs...);
    }

    template <class Text, class... Objs>
        requires(!std::is_same_v<std::remove_cvref_t<Text>, LogSource> &&
                 !std::is_same_v<std::remove_cvref_t<Text>, FreeTag>)
    static void Log(const Text& text, const Objs&... objs) {
        Write({}, LogSource::Dovix, LogType::Log, text, objs...);
    }
    template <class Text, class... Objs>
        requires(!std::is_same_v<std::remove_cvref_t<Text>, LogSource> &&
                 !std::is_same_v<std::remove_cvref_t<Text>, FreeTag>)
    static void LogWarning(const Text& text, const Objs&... objs) {
        Write({}, LogSource::Dovix, LogType::Warning, text, objs...);
    }
    template <class Text, class... Objs>
        requires(!std::is_same_v<std::remove_cvref_t<Text>, LogSource> &&
                 !std::is_same_v<std::remove_cvref_t<Text>, FreeTag>)
    static void LogError(const Text& text, const Objs&... objs) {
        Write({}, LogSource::Dovix, LogType::Error, text, objs...);
    }
    // The exception's message alone, as an error of source Dovix.
    static void LogError(const std::exception& e) { SubLog({}, LogSource::Dovix, LogType::Error, e.what()); }
    static void LogError(const std::exception_ptr& e) {
        SubLog({}, LogSource::Dovix, LogType::Error, LogText::Of(e));
    }

    // Writes a finished message: the tag is customTag when given, else the source's name in lower case.
    static void SubLog(std::string_view customTag, LogSource sourceTag, LogType type, std::string_view message);

    // The filter, loaded from the settings asset at kFilterAssetPath on first use, or made with defaults.
    static std::shared_ptr<ConsoleTagEnablerObject> consoleTagEnablerObject();
    static void SetConsoleTagEnablerObject(std::shared_ptr<ConsoleTagEnablerObject> filter);
    static std::shared_ptr<ConsoleTagEnablerObject> CreateTagSettingsAsset();
    static bool CheckIfTagIsEnabled(LogSource tag, bool isCustomTag);

    // Forgets the filter (the next use loads it again).
    static void ResetForTests();

private:
    template <class Text, class... Objs>
    static void Write(std::string_view customTag, LogSource source, LogType type, const Text& text,
                      const Objs&... objs) {
        // Information lines that the filter hides are not even formatted.
        if (type == LogType::Log && !CheckIfTagIsEnabled(source, !customTag.empty())) return;
        std::string message = LogText::Of(text);
        ((message += ' ', LogText::Append(message, objs)), ...);
        SubLog(customTag, source, type, message);
    }
};

} // namespace Vorbex::Services::UI::Orlacon
