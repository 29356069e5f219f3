#pragma once

namespace Vorbex::Tools::Plexa {

// The game clock: real seconds since start-up minus the time the application spent without focus. It arms a
// focus handler on the main-thread executor on first use and keeps it armed. Main thread.
class GameTimer {
public:
    static void Init();
    static float GetTime();
    static void OnAppFocus(bool hasFocus);

    static void ResetForTests();
};

} // namespace Vorbex::Tools::Plexa
