/*
 * Leaves the verdict on each try to the caller: Start runs the action at once, and the caller then
 * reports Failed or Succeded. Failed schedules the next try as a sequence, using the current delay
 * before growing it. With a first wait of 2, a factor of 3 and a maximum of 3, failures 1 and 2
 * retry after 2 and 6 seconds, and the third sets _hasFailed.
 */
#include "foundation/tools/ExponentialBackOff.h"

#include "foundation/sequence/Sequence.h"

#include <utility>

namespace Vorbex::Tools::Class {

using Services::DevTools::Seconds;
using Services::DevTools::Sequence;

ExponentialBackOff::ExponentialBackOff(std::function<void(std::int32_t)> actionToRepeat, float intitialTimeToWait,
                                       float multiplicator, std::int32_t maximumRepetition)
    : _actionToRepeat(std::move(actionToRepeat)), _initialTimeToWait(intitialTimeToWait),
      _multiplicator(multiplicator), _maximumRepetition(maximumRepetition) {
    Reset();
}

ExponentialBackOff::~ExponentialBackOff() { StopCurrentSequence(); }

void ExponentialBackOff::StopCurrentSequence() {
    if (_currentSequence && _currentSequence->IsRunning()) _currentSequence->StopNow();
}

void ExponentialBackOff::Reset() {
    StopCurrentSequence();
    _hasFailed = false;
    _hasSucceded = true;
    _currentDelay = _initialTimeToWait;
    _nbRepeated = 0;
}

void ExponentialBackOff::Start() {
    Reset();
    // Cleared before the action runs, since the action may report its result from inside this
    // call.
    _hasSucceded = false;
    if (_actionToRepeat) _actionToRepeat(0);
}

void ExponentialBackOff::Failed() {
    _hasSucceded = false;
    _nbRepeated += 1;
    if (_nbRepeated >= _maximumRepetition && _maximumRepetition != -1) {
        _hasFailed = true;
        return;
    }
    StopCurrentSequence();
    // The retry holds the action itself, not this helper.
    _currentSequence = Sequence::Create();
    _currentSequence->AddDelay(_currentDelay).AddAction([action = _actionToRepeat, failures = _nbRepeated] {
        if (action) action(failures);
    });
    _currentSequence->Run(Seconds(0));
    _currentDelay *= _multiplicator;
}

void ExponentialBackOff::Succeded() {
    // _nbRepeated is left alone, so RepetitionIndex still tells how many failures came before.
    _hasSucceded = true;
    _hasFailed = false;
    _currentDelay = _initialTimeToWait;
}

} // namespace Vorbex::Tools::Class
