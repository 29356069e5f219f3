#pragma once

#include "engine/log/Log.h"

#include <cstdio>

namespace Engine {

// Writes "[LEVEL] [tag] message": info lines to stdout, the others to stderr; each line flushed at once so
// that the two streams interleave in order on a terminal.
class ConsoleLogSink : public ILogSink {
public:
    explicit ConsoleLogSink(bool printStackTraces = false, std::FILE* out = stdout, std::FILE* err = stderr);
    void Write(const LogLine& line) override;

    // The text written for a line, without the final line break.
    static std::string Format(const LogLine& line, bool withStackTrace);

private:
    bool printStackTraces_;
    std::FILE* out_;
    std::FILE* err_;
};

} // namespace Engine
