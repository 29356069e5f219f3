#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Vorbex::Services::DevTools {
class Sequence;
}

namespace Vorbex::Tools::Class {

// Repeats a try after a delay that grows by a factor with each failure, until it succeeds or has failed
// maximumRepetition times (-1: no limit). The action receives the number of failures counted so far. The delays
// are sequence delays in scaled game time, so retries pause while the time scale is 0. At most one retry is
// ever scheduled. Main thread.
class ExponentialBackOff {
public:
    ExponentialBackOff(std::function<void(std::int32_t)> actionToRepeat, float intitialTimeToWait, float multiplicator,
                       std::int32_t maximumRepetition);
    // A helper that goes away takes its scheduled retry with it.
    ~ExponentialBackOff();
    ExponentialBackOff(const ExponentialBackOff&) = delete;
    ExponentialBackOff& operator=(const ExponentialBackOff&) = delete;

    void Reset();
    void Start();
    void Failed();
    void Succeded();

    std::int32_t RepetitionIndex() const { return _nbRepeated; }
    bool HasFailed() const { return _hasFailed; }
    bool HasSucceded() const { return _hasSucceded; }
    bool IsPending() const { return !_hasSucceded && !_hasFailed; }
    float CurrentDelay() const { return _currentDelay; }

private:
    void StopCurrentSequence();

    std::function<void(std::int32_t)> _actionToRepeat;
    float _initialTimeToWait;
    float _multiplicator;
    float _currentDelay = 0;
    bool _hasSucceded = true;
    std::int32_t _nbRepeated = 0;
    std::int32_t _maximumRepetition;
    bool _hasFailed = false;
    std::shared_ptr<Services::DevTools::Sequence> _currentSequence;
};

} // namespace Vorbex::Tools::Class
