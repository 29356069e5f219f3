#pragma once

#include "engine/log/Log.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// Keeps every line for tests to search.
class CaptureLogSink : public ILogSink {
public:
    void Write(const LogLine& line) override;

    std::vector<LogLine> Lines() const;
    std::vector<LogLine> Lines(LogType type) const;
    std::optional<LogLine> Last() const;
    std::size_t Count() const;
    std::size_t Count(LogType type) const;
    // Whether a line's message contains the text (of the given type, when one is given).
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    // Whether a line has exactly this type and message.
    bool HasLine(LogType type, std::string_view message) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace Engine
