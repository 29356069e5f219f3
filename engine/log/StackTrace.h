#pragma once

#include <string>

namespace Engine {

// The calling thread's stack, one frame per line ("function [module+offset]"), from the frame of the return
// address `from` outwards (from the caller of Capture when `from` is null or not on the stack). Names appear
// for exported functions (the engine links with -rdynamic); others show "??" with their module offset.
class StackTrace {
public:
    static std::string Capture(const void* from);
};

} // namespace Engine
