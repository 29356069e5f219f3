#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Kinds of log lines, as the engine's log-message event reports them.
enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogLine {
    LogType type = LogType::Log;
    std::string tag;        // empty when the line has no tag
    std::string message;
    std::string stackTrace;
    bool mainThread = true; // written on the main thread
};

// A destination for every line, whatever thread wrote it. Sinks are called under the log's lock.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view message, std::string_view tag = {});
    static void Warning(std::string_view message, std::string_view tag = {});
    static void Error(std::string_view message, std::string_view tag = {});
    static void Assert(std::string_view message, std::string_view tag = {});
    // An exception that escaped a callback, a routine or an action.
    static void Exception(std::exception_ptr error, std::string_view tag = {});
    static void Write(LogType type, std::string_view message, std::string_view tag = {});
};

} // namespace Engine
