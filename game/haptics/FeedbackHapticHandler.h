#pragma once

#include "game/haptics/FeedbackHapticType.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vorbex::Services::GameTools::FeedbackHaptic {

// The haptics service. In the Android build a request vibrates nothing; the feedback-generator operations of the
// other phone platform only log, and the vibration table behind them is reached through the bridge.
class FeedbackHapticHandler {
public:
    // Runs the class set-up once; no vibration.
    static void Trigger(FeedbackHapticType feedbackHapticType);
    static bool IsSupportedForPlateform();

    static void Init();
    static void InstantiateFeedbackGenerator(FeedbackHapticType id);
    static void PrepareFeedbackGenerator(FeedbackHapticType id);
    static void ReleaseFeedbackGenerator(FeedbackHapticType id);
    static void TriggerFeedbackGenerator(FeedbackHapticType id, bool advanced);
    static void HandleAndroidVibration(FeedbackHapticType id);
    static void AndroidVibrate(std::int64_t milliseconds);
    // Pauses and vibrations alternating, starting with a pause; played once.
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern);

    // The platform bridge's entry points; only the trigger does anything here.
    static void _instantiateFeedbackGenerator(FeedbackHapticType id);
    static void _prepareFeedbackGenerator(FeedbackHapticType id);
    static void _releaseFeedbackGenerator(FeedbackHapticType id);
    static void _triggerFeedbackGenerator(FeedbackHapticType id, bool advanced);

    // The class state, made by the set-up before the first use.
    struct Fields {
        std::optional<Platform::Android::JavaClass> plexaPlayer;
        std::optional<Platform::Android::JavaObject> currentActivity;
        std::optional<Platform::Android::JavaObject> vibrator;
        bool Debug = false;
        bool _feedbackGeneratorsSetUp = false;
    };
    static Fields& State();

    static void ResetForTests();
};

} // namespace Vorbex::Services::GameTools::FeedbackHaptic
