// Temporary minimal implementation; replaced by the full log with sinks and the message event.
#include "engine/log/Log.h"

#include <cstdio>

namespace Engine {
void Log::Write(LogType type, std::string_view message, std::string_view tag) {
    std::fprintf(stderr, "[%d] %.*s%s%.*s\n", static_cast<int>(type), static_cast<int>(tag.size()), tag.data(),
                 tag.empty() ? "" : " ", static_cast<int>(message.size()), message.data());
}
void Log::Info(std::string_view m, std::string_view t) { Write(LogType::Log, m, t); }
void Log::Warning(std::string_view m, std::string_view t) { Write(LogType::Warning, m, t); }
void Log::Error(std::string_view m, std::string_view t) { Write(LogType::Error, m, t); }
void Log::Assert(std::string_view m, std::string_view t) { Write(LogType::Assert, m, t); }
void Log::Exception(std::exception_ptr error, std::string_view t) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Write(LogType::Exception, e.what(), t);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", t);
    }
}
} // namespace Engine
