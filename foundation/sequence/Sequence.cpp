/*
 * Collects step functions in a list and plays them as one coroutine on an engine component. The
 * Add calls only append; steps execute once a run starts through MainThreadExecutor or RunOn,
 * which gives RunRoutine a shared pointer that keeps the sequence alive. RunRoutine calls a step,
 * checks which StepWait alternative came back and awaits it before going on. Stop and StopNow
 * merely set flags, which take effect when the routine next reads them.
 */
#include "foundation/sequence/Sequence.h"

#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <stdexcept>

namespace Vorbex::Services::DevTools {

using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;
using Tools::Plexa::MainThreadExecutor;

std::shared_ptr<Sequence> Sequence::Create() { return std::make_shared<Sequence>(Key{}); }

std::shared_ptr<Sequence> Sequence::Create(std::function<Engine::Routine()> func, Seconds initialDelay,
                                           Seconds repeateRate, int numberOfRepeat) {
    auto sequence = Create();
    // An empty func leaves the new sequence without steps and not started.
    if (func) {
        sequence->AddStep([func = std::move(func)]() -> StepWait { return func(); });
        MainThreadExecutor::StartSequence(sequence, numberOfRepeat, initialDelay, repeateRate);
    }
    return sequence;
}

Sequence& Sequence::AddStep(Step step) {
    _registeredCoroutines.push_back(std::move(step));
    // Counts as a change of the list, so a step that appends to its own sequence makes the pass in
    // progress throw at its next check.
    ++version_;
    return *this;
}

Sequence& Sequence::AddAction(Engine::Routine enumerator) {
    return AddStep([enumerator = std::move(enumerator)]() -> StepWait { return enumerator; });
}

Sequence& Sequence::AddSequence(const Sequence& seq) {
    // Copy first: seq may be this sequence.
    std::vector<Step> steps = seq._registeredCoroutines;
    for (auto& step : steps) AddStep(std::move(step));
    return *this;
}

Sequence& Sequence::AddSequence(const std::shared_ptr<Sequence>& seq) {
    if (seq) AddSequence(*seq);
    return *this;
}

Sequence& Sequence::AddDelay(float time) {
    return AddStep([time]() -> StepWait { return ScaledDelay{time}; });
}

Sequence& Sequence::AddRealTimeDelay(float time) {
    return AddStep([time]() -> StepWait { return RealTimeDelay{time}; });
}

Sequence& Sequence::AddFrameDelay(int frameCount) {
    return AddStep([frameCount]() -> StepWait { return FrameDelay{frameCount}; });
}

Sequence& Sequence::WaitUntil(std::function<bool()> condition) {
    // The condition is copied on each pass, so state it captured by value starts afresh every
    // time.
    return AddStep([condition = std::move(condition)]() -> StepWait { return Until{condition}; });
}

void Sequence::Clear() {
    _registeredCoroutines.clear();
    ++version_;
}

void Sequence::Run(Seconds delay) { RunRepeat(1, delay, Seconds(0)); }

void Sequence::RunRepeat(int numberOfRepeat, Seconds initialDelay, Seconds repeateRate) {
    if (isRunning_) {
        DovixLog::LogWarning("Sequence is already Running");
        return;
    }
    // Flags left by an earlier stop would otherwise end the new run after one pass, or before its
    // first step.
    _stop = false;
    _stopNow = false;
    MainThreadExecutor::StartSequence(shared_from_this(), numberOfRepeat, initialDelay, repeateRate);
}

void Sequence::RunOn(Engine::Behaviour& thread, Seconds initialDelay, Seconds repeateRate, int numberOfRepeat) {
    thread.StartCoroutine(
        RunRoutine(shared_from_this(), ++run_, initialDelay.value, repeateRate.value, numberOfRepeat));
}

void Sequence::Stop() {
    if (!isRunning_) DovixLog::LogWarning("Sequence is not Running");
    // Read only after a full pass, so a stop during the initial delay or the pause between passes
    // still lets one whole pass run.
    _stop = true;
}

void Sequence::StopNow() {
    if (!isRunning_) DovixLog::LogWarning(LogSource::Sequence, "Sequence is not Running");
    _stopNow = true;
}

void Sequence::Run(Engine::Routine enumerator, Seconds delay) {
    RunRepeat(std::move(enumerator), 1, delay, Seconds(0));
}

void Sequence::RunRepeat(Engine::Routine enumerator, int numberOfRepeat, Seconds initialDelay,
                         Seconds repeateRate) {
    // This local pointer is gone on return; the copy held by the routine then keeps the sequence
    // alive.
    auto sequence = Create();
    sequence->AddAction(std::move(enumerator));
    sequence->RunRepeat(numberOfRepeat, initialDelay, repeateRate);
}

namespace {

// Clears the running state however the routine ends: normally, by a step that throws, or because its host was
// disabled or destroyed (the routine's frame is destroyed then). Otherwise the sequence would refuse every later
// run.
class RunningScope {
public:
    RunningScope(bool& isRunning, const std::uint64_t& currentRun, std::uint64_t run)
        : isRunning_(isRunning), currentRun_(currentRun), run_(run) {
        isRunning_ = true;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope() {
        // If run 2 starts while run 1 is active, run_ is 2 when run 1 ends, so run 1 leaves the
        // flag set for run 2.
        if (currentRun_ == run_) isRunning_ = false;
    }

private:
    bool& isRunning_;
    const std::uint64_t& currentRun_;
    std::uint64_t run_;
};

} // namespace

Engine::Routine Sequence::RunRoutine(std::shared_ptr<Sequence> self, std::uint64_t run, float initialDelay,
                                  float repeateRate, int numberOfRepeat) {
    // Keeps references into *self, which stay valid because the self parameter lives in the same
    // coroutine frame and outlasts this local.
    RunningScope running(self->isRunning_, self->run_, run);
    int numberOfRepeatIndex = numberOfRepeat;
    if (initialDelay > 0) co_await Engine::WaitForSeconds(initialDelay);
    for (;;) {
        const std::uint64_t version = self->version_;
        for (std::size_t i = 0;; ++i) {
            // Tested before the end of the list and the stop flag, so a change made by the last
            // step throws too. Changes during the pause are accepted, because each pass reads the
            // version again.
            if (self->version_ != version) {
                throw std::logic_error("Collection was modified; enumeration operation may not execute.");
            }
            if (i >= self->_registeredCoroutines.size() || self->_stopNow) break;
            // A copy: the step may outlive a change to the list while it runs.
            Step step = self->_registeredCoroutines[i];
            StepWait wait = step();
            if (auto* routine = std::get_if<Engine::Routine>(&wait)) {
                co_await *routine;
            } else if (auto* scaled = std::get_if<ScaledDelay>(&wait)) {
                co_await Engine::WaitForSeconds(scaled->seconds);
            } else if (auto* real = std::get_if<RealTimeDelay>(&wait)) {
                co_await Engine::WaitForSecondsRealtime(real->seconds);
            } else if (auto* frames = std::get_if<FrameDelay>(&wait)) {
                // A count of zero or less goes straight on to the next step in the same frame.
                for (int frame = 0; frame < frames->frameCount; ++frame) co_await Engine::NextFrame{};
            } else if (auto* until = std::get_if<Until>(&wait)) {
                co_await Engine::WaitUntil(until->condition);
            } else {
                co_await Engine::NextFrame{};
            }
        }
        if (self->_stop || self->_stopNow) co_return;
        // -1 repeats until stopped. A count of 3 goes 2, 1, 0 and ends after the third pass; 0
        // still runs one pass, since the test comes after it. Returning here also means that no
        // pause follows the last pass.
        if (numberOfRepeat != -1) {
            --numberOfRepeatIndex;
            if (numberOfRepeatIndex < 1) co_return;
        }
        if (repeateRate > 0) co_await Engine::WaitForSeconds(repeateRate);
    }
}

} // namespace Vorbex::Services::DevTools
