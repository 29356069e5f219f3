/*
 * Turns the current call stack into text, one "function [module+offset]" line per frame. Capture
 * collects the return addresses, has the C library describe them, and passes each description to
 * ParseSymbol, which splits it and demangles the name. If the stack or the descriptions cannot be
 * had, the result is an empty string.
 */
#include "engine/log/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine {
namespace {

struct Frame {
    std::string function; // demangled when possible, empty when unknown
    std::string location; // module+offset, or the raw address
};

// backtrace_symbols gives "module(mangled+0xoff) [0xaddr]" or "module(+0xoff) [0xaddr]".
Frame ParseSymbol(std::string_view symbol) {
    Frame frame;
    const auto open = symbol.find('(');
    const auto close = symbol.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        frame.location = std::string(symbol);
        return frame;
    }
    // From "/lib/libx.so(_Z3barv+0x1c) [0x7f00]" the function becomes "bar()" and the location
    // "libx.so+0x1c".
    std::string_view module = symbol.substr(0, open);
    if (const auto slash = module.rfind('/'); slash != std::string_view::npos) module = module.substr(slash + 1);
    std::string_view inner = symbol.substr(open + 1, close - open - 1);
    const auto plus = inner.rfind('+');
    std::string mangled(inner.substr(0, plus));
    std::string_view offset = plus == std::string_view::npos ? std::string_view{} : inner.substr(plus);
    if (!mangled.empty()) {
        int status = 0;
        // __cxa_demangle allocates with malloc, so the result is released with free. A name that
        // does not demangle is kept as it stands.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
        frame.function = status == 0 && demangled ? std::string(demangled.get()) : mangled;
    }
    frame.location = std::string(module) + std::string(offset);
    return frame;
}

} // namespace

std::string StackTrace::Capture(const void* from) {
    constexpr int kMaxFrames = 64;
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    if (count <= 0) return {};
    // One malloc block holds both the pointers and the strings, so a single free releases them.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    if (!symbols) return {};

    int first = 1; // frame 0 is this function
    // Skips the logging frames: with Capture, Emit, Log::Error and its caller at 0 to 3, first
    // becomes 3. Without a match it stays 1.
    for (int i = 1; from && i < count; ++i) {
        if (addresses[i] == from) {
            first = i;
            break;
        }
    }
    std::string trace;
    for (int i = first; i < count; ++i) {
        Frame frame = ParseSymbol(symbols.get()[i]);
        trace += frame.function.empty() ? "??" : frame.function;
        trace += " [";
        trace += frame.location;
        trace += "]\n";
    }
    return trace;
}

} // namespace Engine
