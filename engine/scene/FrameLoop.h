#pragma once

#include "engine/core/Event.h"

namespace Engine {

// The engine's frame loop. One frame (Step) is, in order:
//   1. advance the clocks and the frame count; the frame-start hook (input takes its scripted events);
//   2. scene loads and unloads that are due (what LoadScene and the async operations asked for);
//   3. queued focus and pause changes: OnApplicationFocus / OnApplicationPause on active behaviours;
//   4. Start for behaviours not started yet;
//   5. fixed steps, as many as the 0.02 s accumulator on scaled time holds: FixedUpdate, each followed by the
//      fixed-step hook (the physics step);
//   6. scene messages queued since the last frame (SceneMessages); OnPreUpdate() subscribers (engine systems
//      pumped once a frame), then Start again for behaviours enabled since step 4;
//   7. Update;
//   8. routines whose waits are over;
//   9. LateUpdate;
//  10. the render hook (screen effects of the enabled cameras);
//  11. routines waiting for the end of the frame;
//  12. destruction asked for by Destroy (now or whose delay has passed).
// Deterministic: tests step frames with fixed deltas; the game runs it on the wall clock. Main thread only.
class FrameLoop {
public:
    // One frame of `deltaTime` seconds; real time advances by the same amount.
    static void Step(double deltaTime);
    // One frame whose real duration differs from its delta.
    static void Step(double deltaTime, double realDeltaTime);
    // Runs frames on the wall clock at Application::TargetFrameRate() (60 when it is -1 or less) until
    // `maxFrames` have run (no limit when negative) or Application::Quit() was called; in the latter case it
    // then performs Quit(). Marks the calling thread as the main thread and sets the playing flag while it runs.
    // A frame's delta is at most 1/3 s (a stall does not flood the fixed steps); real time is not capped.
    // Returns the number of frames run.
    static int Run(int maxFrames = -1);

    // Focus and pause changes, delivered at the next frame's focus step to the behaviours that are active and
    // enabled then. A change to the current state delivers nothing.
    static void SetFocus(bool hasFocus);
    static void SetPause(bool paused);
    static bool HasFocus();
    static bool IsPaused();

    // OnApplicationQuit on every active and enabled behaviour, then every object is destroyed (OnDisable,
    // OnDestroy) and the playing flag cleared. Once per run.
    static void Quit();
    static bool HasQuit();

    // Raised once per frame, before Update.
    static Event<>& OnPreUpdate();

    // The engine systems run at fixed places of the frame (one each; set once, kept across ResetForTests).
    using Hook = void (*)();
    static void SetFrameStartHook(Hook hook);
    static void SetFixedStepHook(Hook hook);
    static void SetRenderHook(Hook hook);

    // Destroys everything without callbacks (stopping every routine), forgets registered scenes,
    // subscribers and queued scene messages, and starts fresh clocks with one empty start-up scene.
    static void ResetForTests();
};

} // namespace Engine
