#pragma once

#include <thread>

namespace Engine {

// The thread that runs the frame loop. The loop marks itself on start; before that the first thread to ask is it.
class MainThread {
public:
    static void MarkCurrent();
    static bool IsCurrent();
    static std::thread::id Id();
};

} // namespace Engine
