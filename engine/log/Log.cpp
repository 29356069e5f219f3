/*
 * Carries a log line from any thread to the sinks, and from the main thread on to the subscribers.
 * The public writers pass their caller's address to Emit, which fills in a LogLine, hands it to
 * the sinks under the mutex, and then raises the message event with the mutex released. The mutex
 * guards the sink list only; the event relies on being used from the main thread alone.
 */
#include "engine/log/Log.h"

#include "engine/core/MainThread.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/StackTrace.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks{std::make_shared<ConsoleLogSink>()};
    Event<const std::string&, const std::string&, LogType> messageReceived; // main thread only
};

// Never destroyed: destructors of other statics may still log while the process exits.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Set while the message event is being raised on this thread: a handler that logs must not raise it again.
thread_local bool raisingMessage = false;

bool WantsStackTrace(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

// Rethrowing is the way to reach the object behind an exception_ptr. Rethrowing null is undefined,
// hence the test first; what() is copied into the returned string while the exception is still
// alive.
std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ToSinks(const LogLine& line) {
    auto& state = State();
    // Held for the whole loop, so the list cannot change during it. The mutex is not recursive: a
    // sink that logs would lock it twice on one thread.
    std::lock_guard lock(state.mutex);
    for (auto& sink : state.sinks) sink->Write(line);
}

// `caller` is the return address of the public writer, so the trace starts at the code that logged.
void Emit(LogType type, std::string_view message, std::string_view tag, const void* caller) {
    LogLine line;
    line.type = type;
    line.tag = std::string(tag);
    line.message = std::string(message);
    // Captured before the mutex is taken, so other writers do not wait for the symbol lookup.
    if (WantsStackTrace(type)) line.stackTrace = StackTrace::Capture(caller);
    line.mainThread = MainThread::IsCurrent();
    ToSinks(line);

    if (!line.mainThread || raisingMessage) return;
    auto& event = State().messageReceived;
    if (event.Empty()) return;
    raisingMessage = true;
    // Clears the flag even when Raise throws; left set, it would stop later events on this thread.
    struct Guard {
        ~Guard() { raisingMessage = false; }
    } guard;
    event.Raise(line.message, line.stackTrace, line.type);
}

} // namespace

std::string_view ToString(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

// A macro, because the builtin gives the return address of the function it is expanded in. Inside
// a helper it would point into the log's own code.
#define JEWEL_CALLER __builtin_return_address(0)

void Log::Write(LogType type, std::string_view message, std::string_view tag) {
    Emit(type, message, tag, JEWEL_CALLER);
}
void Log::Info(std::string_view m, std::string_view t) { Emit(LogType::Log, m, t, JEWEL_CALLER); }
void Log::Warning(std::string_view m, std::string_view t) { Emit(LogType::Warning, m, t, JEWEL_CALLER); }
void Log::Error(std::string_view m, std::string_view t) { Emit(LogType::Error, m, t, JEWEL_CALLER); }
void Log::Assert(std::string_view m, std::string_view t) { Emit(LogType::Assert, m, t, JEWEL_CALLER); }
void Log::Exception(std::exception_ptr error, std::string_view t) {
    Emit(LogType::Exception, DescribeException(error), t, JEWEL_CALLER);
}

#undef JEWEL_CALLER

SubscriptionToken Log::SubscribeMessageReceived(MessageHandler handler) {
    return State().messageReceived.Subscribe(
        [handler = std::move(handler)](const std::string& message, const std::string& stackTrace, LogType type) {
            // One faulty subscriber must neither silence the others nor throw into whoever wrote the line.
            try {
                handler(message, stackTrace, type);
            } catch (...) {
                LogLine line;
                line.type = LogType::Exception;
                line.message = DescribeException(std::current_exception());
                // The handler's stack is already unwound, so the trace shows where the exception
                // was caught, not where it was thrown.
                line.stackTrace = StackTrace::Capture(nullptr);
                line.mainThread = true;
                ToSinks(line);
            }
        });
}

bool Log::UnsubscribeMessageReceived(SubscriptionToken token) { return State().messageReceived.Unsubscribe(token); }

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    // ToSinks calls the sinks without a null test, so null must not enter the list.
    if (!sink) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every entry for this sink; one that was added twice got each line twice.
    std::erase(state.sinks, sink);
}

void Log::SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks) {
    std::erase(sinks, nullptr);
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks = std::move(sinks);
}

std::shared_ptr<CaptureLogSink> Log::CaptureForTests() {
    auto capture = std::make_shared<CaptureLogSink>();
    SetSinks({capture});
    return capture;
}

void Log::ResetForTests() {
    SetSinks({std::make_shared<ConsoleLogSink>()});
    State().messageReceived.Clear();
    // The flag is per thread, so this clears the calling thread's only.
    raisingMessage = false;
}

} // namespace Engine
