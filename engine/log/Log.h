#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Kinds of log lines, as the engine's log-message event reports them.
enum class LogType { Error, Assert, Warning, Log, Exception };

// The level's name: "Error", "Assert", "Warning", "Log" or "Exception".
std::string_view ToString(LogType type);

struct LogLine {
    LogType type = LogType::Log;
    std::string tag;        // empty when the line has no tag
    std::string message;
    std::string stackTrace;
    bool mainThread = true; // written on the main thread
};

// A destination for every line, whatever thread wrote it. Sinks are called under the log's lock, one line at a
// time, so a sink needs no lock of its own for the log's sake; a sink must not write to the log itself.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class CaptureLogSink;

// The engine's log. Any thread may write; every line reaches the sinks. Lines written on the main thread are
// also raised, after the sinks, to the log-message subscribers. Error, assert and exception lines carry the
// stack trace of the writing call (the C library's backtrace, one frame per line); other lines carry none.
class Log {
public:
    static void Info(std::string_view message, std::string_view tag = {});
    static void Warning(std::string_view message, std::string_view tag = {});
    static void Error(std::string_view message, std::string_view tag = {});
    static void Assert(std::string_view message, std::string_view tag = {});
    // An exception that escaped a callback, a routine or an action. The message is its what().
    static void Exception(std::exception_ptr error, std::string_view tag = {});
    static void Write(LogType type, std::string_view message, std::string_view tag = {});

    // The main-thread log-message event: (message, stack trace, type). Main thread only. A handler that throws
    // does not reach the writer: its exception goes to the sinks as an exception line. Lines written by a
    // handler reach the sinks but are not raised again.
    using MessageHandler =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    static SubscriptionToken SubscribeMessageReceived(MessageHandler handler);
    static bool UnsubscribeMessageReceived(SubscriptionToken token);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks);

    // Replaces every sink with one new capture sink and returns it.
    static std::shared_ptr<CaptureLogSink> CaptureForTests();
    // Back to the start: the console sink alone, no subscribers.
    static void ResetForTests();
};

} // namespace Engine
