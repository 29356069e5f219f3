/*
 * Maps haptic feedback kinds to Android vibration calls over a Java bridge. All paths share one
 * lazily built state, which holds the activity, the vibrator and the logging flag. The public
 * Trigger stops after that set-up, whereas TriggerFeedbackGenerator logs and goes on through the
 * underscore entry point to HandleAndroidVibration, which picks a duration or pattern. The
 * instantiate, prepare and release operations end in empty entry points.
 */
#include "game/haptics/FeedbackHapticHandler.h"

#include "foundation/log/DovixLog.h"
#include "platform/android/JavaBridge.h"

#include <string>

namespace Vorbex::Services::GameTools::FeedbackHaptic {

using Platform::Android::JavaBridge;
using Services::UI::Orlacon::DovixLog;

namespace {

// A function-local static is created on first use, and the empty optional marks that the set-up
// has not run.
std::optional<FeedbackHapticHandler::Fields>& Storage() {
    static std::optional<FeedbackHapticHandler::Fields> fields;
    return fields;
}

} // namespace

FeedbackHapticHandler::Fields& FeedbackHapticHandler::State() {
    auto& storage = Storage();
    if (!storage) {
        // The fields are filled in a local and stored last, so if a bridge call throws, the
        // storage stays empty and the next call starts the set-up again.
        Fields fields;
        fields.plexaPlayer.emplace(std::string(JavaBridge::kPlayerClass));
        fields.currentActivity = fields.plexaPlayer->GetStatic<Platform::Android::JavaObject>(
            JavaBridge::kCurrentActivityField);
        fields.vibrator = fields.currentActivity->Call<Platform::Android::JavaObject>(
            "getSystemService", std::string(JavaBridge::kVibratorService));
        fields.Debug = true;
        fields._feedbackGeneratorsSetUp = false;
        storage = std::move(fields);
    }
    return *storage;
}

// Emptying the storage makes the next State call repeat the whole bridge set-up and clears the
// Init flag with it.
void FeedbackHapticHandler::ResetForTests() { Storage().reset(); }

bool FeedbackHapticHandler::IsSupportedForPlateform() {
    // Called only for its side effect, the first-use set-up; the answer is false whatever it
    // finds.
    State();
    return false;
}

void FeedbackHapticHandler::Trigger(FeedbackHapticType /*feedbackHapticType*/) { State(); }

void FeedbackHapticHandler::Init() {
    // The flag makes repeated calls return at once, so the instantiate messages are logged one
    // time per state.
    if (State()._feedbackGeneratorsSetUp) return;
    for (std::int32_t id = 0; id <= 4; ++id) InstantiateFeedbackGenerator(static_cast<FeedbackHapticType>(id));
    State()._feedbackGeneratorsSetUp = true;
}

void FeedbackHapticHandler::InstantiateFeedbackGenerator(FeedbackHapticType id) {
    if (State().Debug) DovixLog::Log("Instantiate iOS feedback generator " + ToString(id));
    _instantiateFeedbackGenerator(id);
}

void FeedbackHapticHandler::PrepareFeedbackGenerator(FeedbackHapticType id) {
    if (State().Debug) DovixLog::Log("Prepare iOS feedback generator " + ToString(id));
    _prepareFeedbackGenerator(id);
}

void FeedbackHapticHandler::ReleaseFeedbackGenerator(FeedbackHapticType id) {
    if (State().Debug) DovixLog::Log("Release iOS feedback generator " + ToString(id));
    _releaseFeedbackGenerator(id);
}

void FeedbackHapticHandler::TriggerFeedbackGenerator(FeedbackHapticType id, bool advanced) {
    if (State().Debug) {
        DovixLog::Log("Trigger iOS feedback generator " + ToString(id) +
                      ", advanced mode: " + (advanced ? "True" : "False"));
    }
    _triggerFeedbackGenerator(id, false);
}

// The argument type selects the overload: a single 64-bit number is one vibration in milliseconds,
// a vector is a pattern. None makes no bridge call.
void FeedbackHapticHandler::HandleAndroidVibration(FeedbackHapticType id) {
    switch (id) {
    case FeedbackHapticType::SelectionChange:
    // Wait 0, buzz 70, pause 50, buzz 70: two pulses in 190 ms.
    case FeedbackHapticType::Success: AndroidVibrate(std::vector<std::int64_t>{0, 70, 50, 70}); break;
    case FeedbackHapticType::ImpactLight: AndroidVibrate(std::int64_t{300}); break;
    case FeedbackHapticType::ImpactMedium: AndroidVibrate(std::int64_t{500}); break;
    case FeedbackHapticType::ImpactHeavy: AndroidVibrate(std::int64_t{1000}); break;
    case FeedbackHapticType::Warning:
    // Three pulses of 75 ms with 50 ms pauses, 325 ms in all.
    case FeedbackHapticType::Failure: AndroidVibrate(std::vector<std::int64_t>{0, 75, 50, 75, 50, 75}); break;
    case FeedbackHapticType::None: break;
    }
}

void FeedbackHapticHandler::AndroidVibrate(std::int64_t milliseconds) {
    State().vibrator->Call("vibrate", milliseconds);
}

void FeedbackHapticHandler::AndroidVibrate(const std::vector<std::int64_t>& pattern) {
    // Android takes the last argument as the pattern index to repeat from; -1 means no repeat.
    State().vibrator->Call("vibrate", pattern, std::int32_t{-1});
}

void FeedbackHapticHandler::_instantiateFeedbackGenerator(FeedbackHapticType /*id*/) {}
void FeedbackHapticHandler::_prepareFeedbackGenerator(FeedbackHapticType /*id*/) {}
void FeedbackHapticHandler::_releaseFeedbackGenerator(FeedbackHapticType /*id*/) {}

void FeedbackHapticHandler::_triggerFeedbackGenerator(FeedbackHapticType id, bool /*advanced*/) {
    HandleAndroidVibration(id);
}

} // namespace Vorbex::Services::GameTools::FeedbackHaptic
