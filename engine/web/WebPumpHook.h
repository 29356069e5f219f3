#pragma once

namespace Engine {

// Pumps the web transport once a frame, from the frame loop's pre-update step, so that web operations complete
// on the main thread inside a frame. Install is idempotent and notices when the frame loop forgot its subscribers
// (FrameLoop::ResetForTests), so callers simply install before they wait on a transfer.
class WebPumpHook {
public:
    static void Install();
    static bool IsInstalled();
    // Stops pumping from the frame loop.
    static void Uninstall();
};

} // namespace Engine
