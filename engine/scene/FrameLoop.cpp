/*
 * Drives the world frame by frame: Step advances the shared clocks and then runs each stage on the
 * state the previous ones left, while Run paces Step against the wall clock. Behaviour callbacks
 * go through lists that tolerate removal during a walk, and exceptions are caught per behaviour,
 * so one failure does not cost the others their turn. Focus changes and dead objects are collected
 * in the world and handled at fixed points of the frame. Quit ends the run by tearing down the
 * scenes.
 */
#include "engine/scene/FrameLoop.h"

#include "engine/core/MainThread.h"
#include "engine/log/Log.h"
#include "engine/settings/Application.h"
#include "engine/scene/detail/RoutineTask.h"
#include "engine/scene/detail/SceneLoading.h"
#include "engine/scene/detail/World.h"
#include "engine/scene/SceneMessages.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {
namespace {

using Detail::CallbackList;
using Detail::SceneAccess;
using Detail::World;

// Sums of frame deltas carry rounding noise; a fixed step due up to this much early still runs.
constexpr double kFixedEpsilon = 1e-9;
// The engine's cap on one frame's delta, so that a stall does not flood the fixed steps.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
constexpr int kDefaultFrameRate = 60;

// Held outside the world, so resetting it leaves them set. A null hook is skipped.
FrameLoop::Hook frameStartHook = nullptr;
FrameLoop::Hook fixedStepHook = nullptr;
FrameLoop::Hook renderHook = nullptr;

// Calls one per-frame callback on a list. Entries removed meanwhile are skipped; entries added meanwhile wait for
// the next frame.
template <class Call>
void RunList(CallbackList& list, Call call) {
    // Fixed before the loop, so entries appended by a callback lie beyond the range walked.
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        // Behaviours lie scattered among their objects and transforms: ask for the next ones early.
        Behaviour* behaviour = list.At(i);
        if (!behaviour) continue;
        try {
            call(behaviour);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    // Closing the gaps any earlier would shift entries under the running index.
    list.Compact();
}

// Negative deltas count as zero. With a delta of 0.1 and a time scale of 0.5, time and the
// accumulator gain 0.05 while unscaled time gains 0.1; at scale 0 no fixed steps build up.
void AdvanceClocks(World& world, double deltaTime, double realDeltaTime) {
    Detail::Clock& clock = world.clock;
    deltaTime = std::max(0.0, deltaTime);
    ++clock.frameCount;
    clock.unscaledDeltaTime = deltaTime;
    clock.deltaTime = deltaTime * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += deltaTime;
    clock.realtime += std::max(0.0, realDeltaTime);
    clock.accumulator += clock.deltaTime;
}

void DeliverApplicationChanges(World& world) {
    if (world.applicationChanges.empty()) return;
    // Taken out of the world first: a callback may queue another change, which then waits for the
    // next frame instead of altering the list being walked.
    std::vector<Detail::ApplicationChange> changes = std::move(world.applicationChanges);
    world.applicationChanges.clear();
    for (const auto& change : changes) {
        bool& state = change.focus ? world.hasFocus : world.paused;
        // Compared in order against the running state: false then true, starting from true,
        // delivers both, while a lone true delivers nothing.
        if (state == change.value) continue;
        state = change.value;
        SceneAccess::Broadcast(change.focus ? Detail::kApplicationFocus : Detail::kApplicationPause, change.value);
    }
}

void RunFixedSteps(World& world) {
    Detail::Clock& clock = world.clock;
    // Read once, so a step length changed inside FixedUpdate applies from the next frame. With a
    // step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over.
    const double step = clock.fixedDeltaTime;
    while (clock.accumulator + kFixedEpsilon >= step) {
        // A step admitted by the epsilon would leave a tiny negative remainder, hence the clamp.
        clock.accumulator = std::max(0.0, clock.accumulator - step);
        clock.fixedTime += step;
        clock.inFixedStep = true;
        RunList(world.fixedUpdates, [](Behaviour* behaviour) { behaviour->FixedUpdate(); });
        if (fixedStepHook) Detail::Guarded(fixedStepHook);
        clock.inFixedStep = false;
    }
}

} // namespace

void FrameLoop::Step(double deltaTime) { Step(deltaTime, deltaTime); }

void FrameLoop::Step(double deltaTime, double realDeltaTime) {
    World& world = Detail::TheWorld();
    if (world.inStep) {
        Log::Error("FrameLoop::Step was called from inside a frame; ignored.");
        return;
    }
    world.inStep = true;
    MainThread::MarkCurrent();

    AdvanceClocks(world, deltaTime, realDeltaTime);
    if (frameStartHook) Detail::Guarded(frameStartHook);
    Detail::ProcessSceneOperations();
    DeliverApplicationChanges(world);
    SceneAccess::RunStarts();
    RunFixedSteps(world);
    SceneMessages::DeliverQueued();
    Detail::Guarded([&] { world.preUpdate.Raise(); });
    SceneAccess::RunStarts();
    RunList(world.updates, [](Behaviour* behaviour) { behaviour->Update(); });
    Detail::RunDueRoutines();
    RunList(world.lateUpdates, [](Behaviour* behaviour) { behaviour->LateUpdate(); });
    if (renderHook) Detail::Guarded(renderHook);
    Detail::RunEndOfFrameRoutines();
    SceneAccess::ProcessDestroyQueue();

    // Freed last, when nothing of this frame still runs on them. Destructors may reach for the engine.
    std::vector<std::shared_ptr<Object>> dead = std::move(world.graveyard);
    // Emptied before the destructors run, so whatever they add to the graveyard stays there for
    // the next frame's sweep.
    world.graveyard.clear();
    dead.clear();
    // Cleared only after the destructors, so a Step call from one of them is still refused.
    Detail::TheWorld().inStep = false;
}

int FrameLoop::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    MainThread::MarkCurrent();
    Application::SetIsPlaying(true);
    int frames = 0;
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    while ((maxFrames < 0 || frames < maxFrames) && !Application::QuitRequested()) {
        const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : kDefaultFrameRate;
        // Advances from the previous deadline, not from now, so small sleep overshoots do not add
        // up.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        std::this_thread::sleep_until(next);
        const Clock::time_point now = Clock::now();
        // After a stall, start the pacing afresh rather than rushing to catch up.
        if (now > next + std::chrono::seconds(1)) next = now;
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // After a 2 s stall the frame gets a delta of 1/3 s and a real time of 2 s; at scale 1 and
        // a 0.02 s step, that is about 16 fixed steps instead of 100.
        Step(std::min(real, kMaximumDeltaTime), real);
        ++frames;
    }
    // When only the frame limit was reached, the scenes stay loaded and Run can be called again.
    if (Application::QuitRequested()) {
        Quit();
    } else {
        Application::SetIsPlaying(false);
    }
    return frames;
}

// Only queues the change; HasFocus and IsPaused report the old state until a Step delivers it.
void FrameLoop::SetFocus(bool hasFocus) { Detail::TheWorld().applicationChanges.push_back({true, hasFocus}); }
void FrameLoop::SetPause(bool paused) { Detail::TheWorld().applicationChanges.push_back({false, paused}); }
bool FrameLoop::HasFocus() { return Detail::TheWorld().hasFocus; }
bool FrameLoop::IsPaused() { return Detail::TheWorld().paused; }

void FrameLoop::Quit() {
    World& world = Detail::TheWorld();
    if (world.quit) return;
    // Set before the broadcast, so a Quit call from within OnApplicationQuit returns at once.
    world.quit = true;
    SceneAccess::Broadcast(Detail::kApplicationQuit, false);
    Detail::TearDownAllScenes();
    Application::SetIsPlaying(false);
}

bool FrameLoop::HasQuit() { return Detail::TheWorld().quit; }

Event<>& FrameLoop::OnPreUpdate() { return Detail::TheWorld().preUpdate; }

void FrameLoop::SetFrameStartHook(Hook hook) { frameStartHook = hook; }
void FrameLoop::SetFixedStepHook(Hook hook) { fixedStepHook = hook; }
void FrameLoop::SetRenderHook(Hook hook) { renderHook = hook; }

void FrameLoop::ResetForTests() {
    Detail::ResetWorld();
    SceneMessages::ResetForTests();
}

} // namespace Engine
