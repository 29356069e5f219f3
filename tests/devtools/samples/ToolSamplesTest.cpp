// The logger, sequence, event-bus and shared-data test scenes, driven frame by frame as their buttons would be.

#include "devtools/logger/OnlineLogger.h"
#include "devtools/samples/ButtonScript.h"
#include "devtools/samples/EventTest.h"
#include "devtools/samples/OnlineLoggerTest.h"
#include "devtools/samples/SequenceTest.h"
#include "devtools/samples/TestSharedData.h"
#include "backend/save/DataSave.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/extensions/ColorExtensions.h"
#include "foundation/json/JSONNode.h"
#include "foundation/sequence/Sequence.h"
#include "monetization/staff/VorbexerChecker.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Engine::GameObject;
using Engine::LogType;
using Engine::Ref;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Event::EventDispatcher;
using Vorbex::Tools::Plexa::OnlineLogger;

// Shared base of the scene tests below: they build a sample with Make(), call its button methods,
// advance with Frame() and read the recorded log. The services behind the samples are static, so
// they are reset both before and after each test, inside the base fixture's own set-up and
// tear-down.
class ToolSamples : public BackendTests::CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        ResetServices();
    }
    void TearDown() override {
        ResetServices();
        CacheFixture::TearDown();
    }
    // Each of these keeps state that outlives a test, such as subscriptions or the logger's
    // instance. A sample that comes to use another static service needs its reset added here.
    static void ResetServices() {
        EventDispatcher::ResetForTests();
        OnlineLogger::ResetForTests();
        Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker::ResetForTests();
        Vorbex::Services::CustomUserData::DataSave::ResetForTests();
        Engine::SystemInfo::ResetForTests();
    }

    // Gives each component a new object of its own, so destroying that object ends one sample and
    // leaves the others.
    template <class T>
    static Ref<T> Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    // The messages of the lines of one type, in order.
    std::vector<std::string> Messages(LogType type) const {
        std::vector<std::string> messages;
        for (const auto& line : log->Lines(type)) messages.push_back(line.message);
        return messages;
    }
    // Counts by beginning, for numbered lines such as "LOG WARNING 0" and "LOG WARNING 4999".
    std::size_t CountStartingWith(LogType type, const std::string& prefix) const {
        std::size_t count = 0;
        for (const auto& line : log->Lines(type)) count += line.message.starts_with(prefix) ? 1 : 0;
        return count;
    }
};

// --- session logger ---------------------------------------------------------------------------------------------

TEST_F(ToolSamples, WriteLogsPausesOneFrameAfterEveryHundredthWarning) {
    auto sample = Make<OnlineLoggerTest>("Logger");
    // Runs on its own up to the first pause, before any Frame(), which is why the next check
    // already finds a warning.
    const auto routine = sample->StartCoroutine(sample->WriteLogs(5000, 100));
    // The warning of i = 0 comes at once, then a frame's pause.
    EXPECT_EQ(CountStartingWith(LogType::Warning, "LOG WARNING "), 1u);
    int pauses = 0;
    // The limit of 100 keeps a routine that never ends from hanging the test.
    while (routine.IsRunning() && pauses < 100) {
        Frame();
        ++pauses;
        if (routine.IsRunning()) {
            // Each frame writes up to the next multiple of 100, that one included: after frame 1
            // the warnings 0 to 100 are there, 101 in all. The last frame is left out by the test
            // above, since it writes just 4901 to 4999 and ends the routine.
            ASSERT_EQ(CountStartingWith(LogType::Warning, "LOG WARNING "), 100u * pauses + 1) << pauses;
        }
    }
    // One pause for each multiple of 100 from 0 to 4900, which makes 50.
    EXPECT_EQ(pauses, 50);
    const auto warnings = Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 5000u);
    EXPECT_EQ(warnings.front(), "LOG WARNING 0");
    EXPECT_EQ(warnings.back(), "LOG WARNING 4999");
}

TEST_F(ToolSamples, SendLogsWritesOnTheMainThreadAndFromTenThreadsThatEnd) {
    auto sample = Make<OnlineLoggerTest>("Logger");
    sample->OnClickSendLogs();
    std::vector<std::string> mainLines;
    // The ten threads may write at any point among these lines, so only the main thread's own have
    // an order that can be compared.
    for (const auto& line : log->Lines()) {
        if (line.mainThread) mainLines.push_back(line.message);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("Threaded Log " + std::to_string(i));
    // The last entry is the first warning of the WriteLogs routine, which starts within the same
    // press and then waits for a frame. No frame runs here, so the routine is still running below.
    expected.insert(expected.end(), {"Error Test", "Log Test ", "LOG WARNING 0"});
    EXPECT_THAT(mainLines, ElementsAreArray(expected));
    EXPECT_TRUE(log->HasLine(LogType::Error, "Error Test"));
    EXPECT_TRUE(log->HasLine(LogType::Log, "Log Test "));
    EXPECT_TRUE(sample->writeLogsRoutine.IsRunning());

    // Destroying the component waits for its threads: each wrote its warning once, off the main thread.
    Engine::Object::DestroyImmediate(Ref<Engine::Object>(sample->GetGameObject()));
    for (int i = 0; i < 10; ++i) {
        // Each text appears twice in the log, once from each side, so the lines are told apart by
        // their thread and not by what they say.
        int onMain = 0, elsewhere = 0;
        for (const auto& line : log->Lines(LogType::Warning)) {
            if (line.message != "Threaded Log " + std::to_string(i)) continue;
            (line.mainThread ? onMain : elsewhere)++;
        }
        EXPECT_EQ(onMain, 1) << i;
        EXPECT_EQ(elsewhere, 1) << i;
    }
}

TEST_F(ToolSamples, TheSessionLoggerKeepsOnlyTheMainThreadLinesAndTheSession) {
    Engine::SystemInfo::SetDeviceUniqueIdentifier("dev-1");
    // The check is replaced, and the device identifier set, before the logger is instantiated.
    // This one accepts every identifier, so the instance asserted below can exist.
    OnlineLogger::SetStaffCheckForTests([](const std::optional<std::string>&) { return true; });
    OnlineLogger::InstantiateOnGameStart();
    ASSERT_TRUE(OnlineLogger::HasInstance());
    auto logger = OnlineLogger::Instance();

    auto sample = Make<OnlineLoggerTest>("Logger");
    sample->OnClickSendLogs();
    // Waits for the sample's threads, so they have all written before the cached lines are read.
    Engine::Object::DestroyImmediate(Ref<Engine::Object>(sample->GetGameObject()));

    std::vector<std::string> captured;
    for (const auto& line : *logger->cachedLogs) {
        // Picks out the sample's own lines, as the logger may have cached others. A line without
        // readable content becomes an empty text and matches none of the beginnings and endings.
        const std::string content = Vorbex::Libs::JSON::JSONNode::ToText(line->AsObject()->Get("content")).value_or("");
        if (content.starts_with("Threaded Log") || content.ends_with("Test ") || content == "Error Test" ||
            content.starts_with("LOG WARNING"))
            captured.push_back(content);
    }
    // Ten "Threaded Log" lines and the three that follow them, all from the main thread. Had the
    // threads' copies been kept, there would be 23.
    EXPECT_EQ(captured.size(), 13u);
    EXPECT_EQ(std::count(captured.begin(), captured.end(), "Threaded Log 9"), 1);
    EXPECT_THAT(std::vector(captured.end() - 3, captured.end()), ElementsAre("Error Test", "Log Test ", "LOG WARNING 0"));
    EXPECT_TRUE(logger->keepLogsSession) << "an error line keeps the session";
}

// Each raising button, pressed inside a frame as the event system would: the engine logs the error and goes on.
TEST_F(ToolSamples, RaisedErrorsBecomeExceptionLinesAndTheFramesGoOn) {
    auto sample = Make<OnlineLoggerTest>("Logger");
    const std::vector<std::function<void(OnlineLoggerTest&)>> buttons = {
        &OnlineLoggerTest::OnClickNullRef, &OnlineLoggerTest::OnClickIndexOutOfRange,
        &OnlineLoggerTest::OnClickThrowException, &OnlineLoggerTest::OnClickDivideByZero,
        &OnlineLoggerTest::OnClickStackOverflow};
    for (const auto& press : buttons) {
        // Runs at the next frame, after this statement is done, so the sample and the button are
        // captured by value.
        Sequence::Run([sample, press] { press(*sample); }, Seconds(0));
        Frame();
    }
    int after = 0;
    // Queued after all the errors, to show that sequences still run. The second frame shows that
    // the action is not repeated.
    Sequence::Run([&after] { ++after; }, Seconds(0));
    Frame();
    Frame();

    // Five buttons are pressed but exactly three exception lines are expected, in the order of the
    // presses, and no Error line. The other two presses must therefore leave neither.
    EXPECT_THAT(Messages(LogType::Exception),
                ElementsAre("Object reference not set to an instance of an object.",
                            "Index was outside the bounds of the array.", ""));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log->Count(LogType::Error), 0u);
}

// --- step sequences ---------------------------------------------------------------------------------------------

class SequenceSample : public ToolSamples {
protected:
    // Puts the sprite and its material on the object before the sample, because the sample's fade
    // works on the colour of that material.
    void SetUp() override {
        ToolSamples::SetUp();
        auto object = GameObject::Create("Sprite");
        sprite = object->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSharedMaterial(std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("Sprites")));
        sample = object->AddComponent<SequenceTest>();
    }

    // Runs `frames` frames, noting the frame and the scaled time of every information line.
    void Run(int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            // Marks where the frame's lines begin, so that each line is noted once. The log must
            // not be cleared while this runs, or the index would point past the new lines.
            const std::size_t before = log->Count();
            Frame();
            const auto lines = log->Lines();
            for (std::size_t i = before; i < lines.size(); ++i) {
                // The time is read after the frame has run, so all lines of one frame share it.
                // Frames are numbered from 1 in each call of Run().
                if (lines[i].type == LogType::Log) seen.push_back({lines[i].message, frame, Engine::Time::GameTimeAsDouble()});
            }
        }
    }
    struct Seen {
        std::string message;
        int frame;
        double time;
    };
    // Keeps the order of logging, which lets the tests compare neighbouring entries.
    std::vector<Seen> Starting(const std::string& prefix) const {
        std::vector<Seen> found;
        for (const auto& line : seen) {
            if (line.message.starts_with(prefix)) found.push_back(line);
        }
        return found;
    }
    std::vector<std::string> MessagesOf(const std::vector<Seen>& lines) const {
        std::vector<std::string> messages;
        for (const auto& line : lines) messages.push_back(line.message);
        return messages;
    }

    Ref<Engine::SpriteRenderer> sprite;
    Ref<SequenceTest> sample;
    std::vector<Seen> seen;
};

TEST_F(SequenceSample, ActionsAroundTheDelayAndTheCountingRoutine) {
    Run(40);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, "False") << "whether it runs, asked before it starts";
    const auto first = Starting("first action");
    const auto second = Starting("second action");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].message, "first action True");
    // The delay may not end early on the scaled clock. The upper bound below is 5.75 seconds,
    // since an action can run only at a frame and so comes a little late.
    EXPECT_GE(second[0].time - first[0].time, 5.0);
    EXPECT_LT(second[0].time - first[0].time, 5.0 + 3 * 0.25) << "not much after the five seconds";

    const auto counted = Starting("i →");
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("i →" + std::to_string(i));
    EXPECT_THAT(MessagesOf(counted), ElementsAreArray(expected));
    // One count a frame: each line must come exactly one frame after the one before.
    for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_EQ(counted[i].frame, counted[i - 1].frame + 1) << i;
}

TEST_F(SequenceSample, TheFadeLowersTheAlphaInSinglePrecisionAndEndsAtTheEleventhStep) {
    Run(200);
    std::vector<std::string> expected;
    // Repeats the fade with the same type and the same subtractions, so that the results are equal
    // to the last bit. In single precision 0.1 is not exact, and ten subtractions from 1 end just
    // below zero instead of on it; computing 1 - 0.1 * step could round differently.
    float f = 1.0f;
    for (int step = 0; step < 10; ++step) {
        f -= 0.1f;
        expected.push_back(ColorExtensions::ToText(Engine::Color(1, 1, 1, f)));
    }
    EXPECT_LT(f, 0.0f) << "the tenth value is slightly below zero";
    EXPECT_THAT(MessagesOf(Starting("RGBA(")), ElementsAreArray(expected));
    EXPECT_EQ(expected[0], "RGBA(1.000, 1.000, 1.000, 0.900)");
    // Exact equality is meant here: an eleventh subtraction would leave about -0.1.
    EXPECT_EQ(sample->f, f) << "the eleventh step only stops";
    EXPECT_EQ(sprite->Material()->GetColor(), Engine::Color(1, 1, 1, f));
    EXPECT_EQ(sprite->SharedMaterial(), sprite->Material()) << "the renderer's own copy";
}

// --- event bus ----------------------------------------------------------------------------------------------------

TEST_F(ToolSamples, OnlyTheEventThatAsksToBeShownIsLoggedOncePerListener) {
    auto first = Make<EventTest>("Listener 1");
    // The reference is dropped, but the listener lives on with its object in the scene and still
    // answers the triggers.
    Make<EventTest>("Listener 2");
    auto buttons = Make<ButtonScript>("Buttons");
    // Lets the listeners start before the first trigger.
    Frame();

    buttons->TriggerAndShouldNotShow();
    EXPECT_FALSE(log->Contains("the message should not be shown"));
    buttons->TriggerAndShouldShow();
    // One trigger with two listeners gives the line twice, and the first trigger has added none.
    EXPECT_THAT(Messages(LogType::Log), ElementsAre("the message should be shown", "the message should be shown"));

    // A destroyed listener's subscription ends with it.
    Engine::Object::Destroy(Ref<Engine::Object>(first->GetGameObject()));
    // Destroy is given a frame to take effect, unlike the DestroyImmediate used in the logger
    // tests. The log is cleared after it, so that the last check sees a single trigger.
    Frame();
    log->Clear();
    buttons->TriggerAndShouldShow();
    EXPECT_THAT(Messages(LogType::Log), ElementsAre("the message should be shown"));
}

// --- shared data ----------------------------------------------------------------------------------------------------

TEST_F(ToolSamples, SharedDataAddsToThePreferencesIntegerAndTheSharedValueStaysZero) {
    auto sample = Make<TestSharedData>("Shared");
    sample->defaultText = Make<Engine::Text>("Default");
    sample->sharedText = Make<Engine::Text>("Shared text");
    // A marker text: if it is still there after an increment of 0, the texts were not touched.
    sample->defaultText->SetText("before");
    Frame();
    Frame();
    // Written straight to the preferences after the first frames, so the 7 read back below shows
    // that the sample reads the stored integer and not a copy of its own.
    Engine::Preferences::SetInt("TestSharedData", 7);

    sample->IncrementDefaultValue(0);
    EXPECT_EQ(sample->GetDefaultValue(), 7);
    EXPECT_EQ(sample->defaultText->GetText(), "before") << "0 leaves the texts as they are";
    EXPECT_EQ(sample->sharedText->GetText(), "");

    sample->IncrementDefaultValue(5);
    sample->IncrementDefaultValue(-2);
    // 7 + 5 - 2 = 10, which also shows that negative amounts are added as they are.
    EXPECT_EQ(Engine::Preferences::GetInt("TestSharedData"), 10);
    EXPECT_EQ(sample->defaultText->GetText(), "QX_SHARED_DATA not enabled");
    // Incrementing the default value refreshes the shared text too, although no shared value has
    // been touched yet.
    EXPECT_EQ(sample->sharedText->GetText(), "QX_SHARED_DATA not enabled");

    sample->SetSharedValue(3);
    sample->IncrementSharedValue(0);
    sample->IncrementSharedValue(4);
    // Neither the 3 that was set nor the 4 that was added is kept. This call must come before the
    // log check, as it writes the "Fetched 0" line.
    EXPECT_EQ(sample->GetSharedValue(), 0);
    // Setting 3 adds no line of its own. The increments log 0 and 4, each counted from zero, and
    // the fetch logs the last line.
    EXPECT_THAT(Messages(LogType::Log), ElementsAre("SharedData: 0", "SharedData: 4", "SharedData: Fetched 0"));
}

} // namespace
