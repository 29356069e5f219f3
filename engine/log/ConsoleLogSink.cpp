/*
 * Turns a log line into text and writes it to one of two C streams. Format builds the text without
 * touching a stream; Write adds the line break and picks the stream. The streams are plain
 * pointers that the sink does not close, so they must stay open as long as it is in use.
 */
#include "engine/log/ConsoleLogSink.h"

#include <string>

namespace Engine {
namespace {
std::string_view Prefix(LogType type) {
    switch (type) {
    case LogType::Error: return "[ERROR] ";
    case LogType::Assert: return "[ASSERT] ";
    case LogType::Warning: return "[WARNING] ";
    case LogType::Log: return "[INFO] ";
    case LogType::Exception: return "[EXCEPTION] ";
    }
    return "[INFO] ";
}
} // namespace

ConsoleLogSink::ConsoleLogSink(bool printStackTraces, std::FILE* out, std::FILE* err)
    : printStackTraces_(printStackTraces), out_(out), err_(err) {}

std::string ConsoleLogSink::Format(const LogLine& line, bool withStackTrace) {
    std::string text(Prefix(line.type));
    if (!line.tag.empty()) {
        text += '[';
        text += line.tag;
        text += "] ";
    }
    text += line.message;
    if (withStackTrace && !line.stackTrace.empty()) {
        text += '\n';
        text += line.stackTrace;
        // A captured trace ends in a line break, and Write adds its own, so keeping both would
        // leave a blank line.
        if (text.back() == '\n') text.pop_back();
    }
    return text;
}

void ConsoleLogSink::Write(const LogLine& line) {
    std::string text = Format(line, printStackTraces_);
    text += '\n';
    std::FILE* stream = line.type == LogType::Log ? out_ : err_;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace Engine
