#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "foundation/sequence/Seconds.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Vorbex::Services::DevTools {

// A timed flow: an ordered list of steps run as one main-thread routine, once or repeatedly, with an initial delay
// and a pause between passes. Runs on the hidden main-thread executor unless RunOn names another host.
//
// Every action step is followed by one frame; a routine step waits until that routine has ended; delays wait
// scaled seconds, real seconds or frames; WaitUntil waits for its condition (checked at once, then once a frame).
// The repeat count comes first in RunRepeat and last in the factory: both take their delays as Seconds.
//
// Main thread only. Sequences are shared objects: hold them by shared_ptr (Create).
class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    // What a step asks the routine to wait for after calling it.
    struct ScaledDelay {
        float seconds;
    };
    struct RealTimeDelay {
        float seconds;
    };
    struct FrameDelay {
        int frameCount;
    };
    struct Until {
        std::function<bool()> condition;
    };
    // monostate: one frame.
    using StepWait = std::variant<std::monostate, Engine::Routine, ScaledDelay, RealTimeDelay, FrameDelay, Until>;
    using Step = std::function<StepWait()>;

    // An empty sequence that does not run yet (no step, no delay, rate -1, count 1).
    static std::shared_ptr<Sequence> Create();
    // With a first step made by `func` (each pass calls it for a fresh routine), started at once.
    static std::shared_ptr<Sequence> Create(std::function<Engine::Routine()> func, Seconds initialDelay,
                                            Seconds repeateRate, int numberOfRepeat);

    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // Step builders; each appends one step and returns this sequence.
    template <class F>
        requires(std::invocable<F&> && std::is_void_v<std::invoke_result_t<F&>>)
    Sequence& AddAction(F function) {
        return AddStep([function = std::move(function)]() mutable -> StepWait {
            function();
            return std::monostate{};
        });
    }
    // Waits for that routine to end; later passes find it ended and go straight on.
    Sequence& AddAction(Engine::Routine enumerator);
    // The steps `seq` holds now (later changes to it are not seen).
    Sequence& AddSequence(const Sequence& seq);
    Sequence& AddSequence(const std::shared_ptr<Sequence>& seq);
    Sequence& AddDelay(float time);
    Sequence& AddRealTimeDelay(float time);
    Sequence& AddFrameDelay(int frameCount);
    Sequence& WaitUntil(std::function<bool()> condition);
    Sequence& AddStep(Step step);
    void Clear();

    void Run(Seconds delay = Seconds(0));
    void RunRepeat(int numberOfRepeat, Seconds initialDelay, Seconds repeateRate);
    // Starts the routine on `thread` (the executor does this for its own component).
    void RunOn(Engine::Behaviour& thread, Seconds initialDelay, Seconds repeateRate, int numberOfRepeat);
    // Ends after the current pass.
    void Stop();
    // Ends before the next step; the step that is running (a delay, a routine) finishes first.
    void StopNow();
    bool IsRunning() const { return isRunning_; }

    // One-step sequences that start at once.
    static void Run(Engine::Routine enumerator, Seconds delay);
    static void RunRepeat(Engine::Routine enumerator, int numberOfRepeat, Seconds initialDelay, Seconds repeateRate);
    template <class F>
        requires std::invocable<F&>
    static void Run(F function, Seconds delay) {
        RunRepeat(std::move(function), 1, delay, Seconds(0));
    }
    // An action, or a function that makes a fresh routine for each pass.
    template <class F>
        requires std::invocable<F&>
    static void RunRepeat(F function, int numberOfRepeat, Seconds initialDelay, Seconds repeateRate) {
        auto sequence = Create();
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            sequence->AddAction(std::move(function));
        } else {
            static_assert(std::is_same_v<std::invoke_result_t<F&>, Engine::Routine>,
                          "a step function returns nothing or a routine");
            sequence->AddStep([function = std::move(function)]() mutable -> StepWait { return function(); });
        }
        sequence->RunRepeat(numberOfRepeat, initialDelay, repeateRate);
    }

private:
    struct Key {};

public:
    explicit Sequence(Key) {}

private:
    static Engine::Routine RunRoutine(std::shared_ptr<Sequence> self, std::uint64_t run, float initialDelay,
                                   float repeateRate, int numberOfRepeat);

    std::vector<Step> _registeredCoroutines;
    bool _stopNow = false;
    bool _stop = false;
    bool isRunning_ = false;
    // Which run owns isRunning_, so an ended run never clears a newer one's state.
    std::uint64_t run_ = 0;
    // Changes of the step list, so a pass notices the list changing under it.
    std::uint64_t version_ = 0;
};

} // namespace Vorbex::Services::DevTools
