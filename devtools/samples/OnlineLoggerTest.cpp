#include "devtools/samples/OnlineLoggerTest.h"

#include "engine/log/Log.h"
#include "foundation/errors/IndexOutOfRangeError.h"
#include "foundation/errors/NullReferenceError.h"

#include <stdexcept>
#include <string>

OnlineLoggerTest::~OnlineLoggerTest() { JoinThreads(); }

void OnlineLoggerTest::OnDestroy() { JoinThreads(); }

void OnlineLoggerTest::JoinThreads() {
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

void OnlineLoggerTest::OnClickSendLogs() {
    // Threads of an earlier press have long ended; waiting for them keeps the list short.
    JoinThreads();
    for (int i = 0; i < 10; ++i) {
        const std::string line = "Threaded Log " + std::to_string(i);
        Engine::Log::Warning(line);
        threads_.emplace_back([line] { Engine::Log::Warning(line); });
    }
    Engine::Log::Error("Error Test");
    Engine::Log::Info("Log Test ");
    writeLogsRoutine = StartCoroutine(WriteLogs(5000, 100));
}

Engine::Routine OnlineLoggerTest::WriteLogs(std::int32_t nb, std::int32_t step) {
    for (std::int32_t i = 0; i < nb; ++i) {
        Engine::Log::Warning("LOG WARNING " + std::to_string(i));
        if (step != 0 && i % step == 0) co_await Engine::NextFrame{};
    }
}

void OnlineLoggerTest::OnClickNullRef() { throw NullReferenceError(); }

// The element after the last of a three-element array: raised before any read.
void OnlineLoggerTest::OnClickIndexOutOfRange() { throw IndexOutOfRangeError(); }

void OnlineLoggerTest::OnClickThrowException() { throw std::runtime_error(""); }
