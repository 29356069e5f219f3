/*
 * Checks which vibration calls reach the Android bridge from the static haptic handler, and what
 * the handler logs. A test calls the handler's functions, then reads the bridge's records through
 * the fixture's helpers and the handler's own state. Trigger sets the class up without vibrating,
 * HandleAndroidVibration sends a pattern or a duration, and the generator operations write log
 * lines, with just the triggering one also vibrating.
 */
#include "game/haptics/FeedbackHapticHandler.h"

#include "foundation/log/ConsoleTagEnablerObject.h"
#include "foundation/log/DovixLog.h"
#include "tests/game/haptics/HapticFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::Android::JavaValue;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;
using Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject;
using Vorbex::Services::UI::Orlacon::DovixLog;

class FeedbackHapticHandlerTest : public TestSupport::HapticFixture {};

TEST_F(FeedbackHapticHandlerTest, TriggerSetsTheClassUpOnceAndNeverVibrates) {
    EXPECT_EQ(SetUpCount(), 0u);
    for (std::int32_t type = 0; type <= 7; ++type) {
        FeedbackHapticHandler::Trigger(static_cast<FeedbackHapticType>(type));
    }
    // Eight triggers, one set-up: the later calls reuse the vibrator that the first one looked up.
    EXPECT_EQ(SetUpCount(), 1u);
    EXPECT_EQ(ServiceLookups(), 1u);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_TRUE(FeedbackHapticHandler::State().Debug);
    // Setting up the class does not set up the generators; the generator test sees this flag turn
    // true after Init.
    EXPECT_FALSE(FeedbackHapticHandler::State()._feedbackGeneratorsSetUp);
    EXPECT_EQ(*FeedbackHapticHandler::State().vibrator, Bridge::Vibrator());
    EXPECT_FALSE(FeedbackHapticHandler::IsSupportedForPlateform());
}

TEST_F(FeedbackHapticHandlerTest, AndroidVibrationPlaysTheKindsPatternOrDuration) {
    using Pattern = std::vector<std::int64_t>;
    // The repeat index of Android's vibrate(long[], int), where -1 means no repeat. Patterns
    // alternate pauses and vibrations in milliseconds, beginning with a pause: {0, 70, 50, 70}
    // vibrates at once for 70, rests for 50 and vibrates for 70 again. Durations are 64-bit to
    // match vibrate(long).
    const JavaValue once(std::int32_t{-1});
    struct Case {
        FeedbackHapticType type;
        std::vector<JavaValue> arguments; // empty: no vibration
    };
    const Case cases[] = {
        {FeedbackHapticType::SelectionChange, {JavaValue(Pattern{0, 70, 50, 70}), once}},
        {FeedbackHapticType::ImpactLight, {JavaValue(std::int64_t{300})}},
        {FeedbackHapticType::ImpactMedium, {JavaValue(std::int64_t{500})}},
        {FeedbackHapticType::ImpactHeavy, {JavaValue(std::int64_t{1000})}},
        {FeedbackHapticType::Success, {JavaValue(Pattern{0, 70, 50, 70}), once}},
        {FeedbackHapticType::Warning, {JavaValue(Pattern{0, 75, 50, 75, 50, 75}), once}},
        {FeedbackHapticType::Failure, {JavaValue(Pattern{0, 75, 50, 75, 50, 75}), once}},
        {FeedbackHapticType::None, {}},
        {static_cast<FeedbackHapticType>(8), {}},
        {static_cast<FeedbackHapticType>(-1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Records pile up over the cases, so each case is measured against the count before its
        // own call.
        const auto before = Vibrations().size();
        FeedbackHapticHandler::HandleAndroidVibration(c.type);
        const auto calls = Vibrations();
        if (c.arguments.empty()) {
            EXPECT_EQ(calls.size(), before);
        } else {
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_EQ(calls.back(), c.arguments);
        }
    }
    EXPECT_EQ(ServiceLookups(), 1u);
}

TEST_F(FeedbackHapticHandlerTest, GeneratorOperationsLogAndOnlyTheTriggerVibrates) {
    auto filter = std::make_shared<ConsoleTagEnablerObject>();
    // All tags are switched on so that the handler's lines reach the captured log that the checks
    // read.
    filter->CreateDictionary();
    filter->SetAllTags(true);
    DovixLog::SetConsoleTagEnablerObject(filter);

    FeedbackHapticHandler::Init();
    // The second call must add nothing: the five kinds give five lines in all, not ten.
    FeedbackHapticHandler::Init();
    EXPECT_TRUE(FeedbackHapticHandler::State()._feedbackGeneratorsSetUp);
    for (const char* kind : {"SelectionChange", "ImpactLight", "ImpactMedium", "ImpactHeavy", "Success"}) {
        EXPECT_TRUE(log->Contains(std::string("Instantiate iOS feedback generator ") + kind)) << kind;
    }
    EXPECT_FALSE(log->Contains("Instantiate iOS feedback generator Warning"));
    std::size_t instantiations = 0;
    for (const auto& line : log->Lines()) {
        if (line.message.find("Instantiate iOS feedback generator") != std::string::npos) ++instantiations;
    }
    EXPECT_EQ(instantiations, 5u);

    FeedbackHapticHandler::PrepareFeedbackGenerator(FeedbackHapticType::Warning);
    FeedbackHapticHandler::ReleaseFeedbackGenerator(FeedbackHapticType::Failure);
    EXPECT_TRUE(log->Contains("Prepare iOS feedback generator Warning"));
    EXPECT_TRUE(log->Contains("Release iOS feedback generator Failure"));
    EXPECT_TRUE(Vibrations().empty());

    FeedbackHapticHandler::TriggerFeedbackGenerator(FeedbackHapticType::ImpactLight, true);
    EXPECT_TRUE(log->Contains("Trigger iOS feedback generator ImpactLight, advanced mode: True"));
    FeedbackHapticHandler::TriggerFeedbackGenerator(FeedbackHapticType::None, false);
    EXPECT_TRUE(log->Contains("Trigger iOS feedback generator None, advanced mode: False"));
    // None is logged but does not vibrate, so the one call is ImpactLight's 300 ms.
    ASSERT_EQ(Vibrations().size(), 1u);
    EXPECT_EQ(Vibrations()[0], std::vector<JavaValue>{JavaValue(std::int64_t{300})});
}

} // namespace
