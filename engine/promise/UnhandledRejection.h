#pragma once

#include <exception>
#include <functional>

namespace Engine {

// The one process-wide place where a rejection that reached a promise chain's Done ends up.
// By default it is written to the log as an exception line.
class UnhandledRejection {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Safe from any thread; the handler runs on the thread that reports.
    static void Report(std::exception_ptr error);
    // An empty handler restores the default.
    static void SetHandler(Handler handler);
    static void ResetForTests();
};

} // namespace Engine
