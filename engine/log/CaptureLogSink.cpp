/*
 * Stores a copy of each line it is given and answers queries by scanning the list in the order
 * written. Each method holds the sink's own mutex throughout: Write comes in under the log's lock,
 * but the queries and Clear do not, so a test can read while another thread logs. The mutex is not
 * recursive, so a method here must not call another that locks it.
 */
#include "engine/log/CaptureLogSink.h"

#include <algorithm>

namespace Engine {

void CaptureLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    // Copied while the lock is held, so the result stays valid after later writes or a Clear.
    return lines_;
}

std::vector<LogLine> CaptureLogSink::Lines(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> result;
    for (const auto& line : lines_)
        if (line.type == type) result.push_back(line);
    return result;
}

std::optional<LogLine> CaptureLogSink::Last() const {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    return lines_.back();
}

std::size_t CaptureLogSink::Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::size_t CaptureLogSink::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [type](const LogLine& l) { return l.type == type; }));
}

bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const LogLine& l) { return l.message.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [type, text](const LogLine& l) {
        return l.type == type && l.message.find(text) != std::string::npos;
    });
}

bool CaptureLogSink::HasLine(LogType type, std::string_view message) const {
    std::lock_guard lock(mutex_);
    // The tag and the stack trace are not compared.
    return std::any_of(lines_.begin(), lines_.end(),
                       [type, message](const LogLine& l) { return l.type == type && l.message == message; });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace Engine
