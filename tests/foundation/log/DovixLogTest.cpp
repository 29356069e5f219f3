/*
 * Checks which DovixLog calls produce a line, with what type and tag, and how values become text.
 * Tests log through the static calls and then compare the lines captured in the fixture's log.
 * Info lines pass through a filter of enabled sources and a switch for custom tags, while the
 * warnings and errors tried here appear whatever the filter says. The filter is loaded on first
 * use and then shared, so a test that wants its own asset must store it before its first log call.
 */
#include "foundation/log/DovixLog.h"

#include "engine/settings/Resources.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <latch>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace FoundationTests {
namespace {

using Vorbex::Services::UI::Orlacon::ConsoleTagEnablerObject;
using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::FreeTag;
using Vorbex::Services::UI::Orlacon::LogSource;
using Vorbex::Services::UI::Orlacon::LogText;

class DovixLogTest : public FrameFixture {
protected:
    // The defaulted comparison lets a test match the whole list at once, which also catches wrong
    // order and unexpected extra lines.
    struct Seen {
        Engine::LogType type;
        std::string tag;
        std::string message;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> Seens() const {
        std::vector<Seen> out;
        for (const auto& line : log->Lines()) out.push_back({line.type, line.tag, line.message});
        return out;
    }
    // Stores the text without parsing it. A filter that is already loaded does not change.
    static void PutFilter(const std::string& text) { Engine::Resources::Put(DovixLog::kFilterAssetPath, text); }
};

using Type = Engine::LogType;

// A call without a source is tagged "dovix" and its info is off by default like that of the named
// sources, whereas free tags start switched on. Further arguments are joined with a space, and an
// exception is logged as its what() text.
TEST_F(DovixLogTest, WithoutAFilterSourceInfoIsHiddenAndEverythingElseIsWritten) {
    DovixLog::Log(LogSource::Ads, "hidden");
    DovixLog::Log("hidden too");
    DovixLog::LogWarning(LogSource::Ads, "ad warning");
    DovixLog::LogError(LogSource::GDPR, "consent error");
    DovixLog::Log(FreeTag("custom"), "free info");
    DovixLog::LogWarning("plain warning");
    DovixLog::LogError("plain error", 3);
    DovixLog::LogError(std::runtime_error("boom"));

    EXPECT_EQ(Seens(), (std::vector<Seen>{
                           {Type::Warning, "ads", "ad warning"},
                           {Type::Error, "gdpr", "consent error"},
                           {Type::Log, "custom", "free info"},
                           {Type::Warning, "dovix", "plain warning"},
                           {Type::Error, "dovix", "plain error 3"},
                           {Type::Error, "dovix", "boom"},
                       }));
}

TEST_F(DovixLogTest, AnEnabledSourceWritesItsInfoLinesWithTheFurtherValues) {
    // The call returns the shared filter itself, so the change applies to the log calls that
    // follow.
    DovixLog::consoleTagEnablerObject()->EnableTag(LogSource::Shop, true);
    DovixLog::Log(LogSource::Shop, "a", 1, 2);
    DovixLog::Log(LogSource::Web, "not enabled");
    EXPECT_EQ(Seens(), (std::vector<Seen>{{Type::Log, "shop", "a 1 2"}}));
}

TEST_F(DovixLogTest, FilterComesFromTheSettingsAssetOnceForTheRun) {
    // A source can be given by name or by number. The entry with 12 is what lets the "dovix" info
    // line through, as Ads is the only other source enabled. CustomTagsEnabled hides the free
    // tag's info but not its warning.
    PutFilter(R"({"TagsEnabled": [{"source": "Ads", "enabled": true}, {"source": 12, "enabled": true}],
                  "CustomTagsEnabled": false})");
    DovixLog::Log(LogSource::Ads, "ads info");
    DovixLog::Log("dovix info");
    DovixLog::Log(LogSource::Web, "web info");
    DovixLog::Log(FreeTag("custom"), "custom info");
    DovixLog::LogWarning(FreeTag("custom"), "custom warning");

    // Had this empty list been read, the next Ads line would be hidden.
    PutFilter(R"({"TagsEnabled": []})");
    DovixLog::Log(LogSource::Ads, "still read from the first asset");

    EXPECT_EQ(Seens(), (std::vector<Seen>{
                           {Type::Log, "ads", "ads info"},
                           {Type::Log, "dovix", "dovix info"},
                           {Type::Warning, "custom", "custom warning"},
                           {Type::Log, "ads", "still read from the first asset"},
                       }));
}

// One unknown source name discards the asset: a single warning names its path, and the defaults
// then hide Ads info and show free tags.
TEST_F(DovixLogTest, DamagedFilterAssetFallsBackToTheDefaults) {
    PutFilter(R"({"TagsEnabled": [{"source": "Nope", "enabled": true}]})");
    DovixLog::Log(LogSource::Ads, "hidden");
    DovixLog::Log(FreeTag("ui"), "shown");
    ASSERT_EQ(log->Count(Type::Warning), 1u);
    EXPECT_TRUE(log->Contains(Type::Warning, "Console/ConsoleTagEnablerObject"));
    EXPECT_TRUE(log->HasLine(Type::Log, "shown"));
    EXPECT_EQ(log->Count(Type::Log), 1u);
}

// Run under ThreadSanitizer by `make tsan`: both threads load the filter and create its list lazily.
TEST_F(DovixLogTest, FirstUseFromTwoThreadsSharesOneFilter) {
    // Holds both threads until each has arrived, so that their first uses overlap as much as
    // possible.
    std::latch start(2);
    std::shared_ptr<ConsoleTagEnablerObject> seen[2];
    auto firstUse = [&](int index) {
        start.arrive_and_wait();
        DovixLog::Log(LogSource::Ads, "hidden");
        DovixLog::Log(FreeTag("worker"), "shown");
        // Each thread writes its own slot and the slots are read after the joins, so they need no
        // lock.
        seen[index] = DovixLog::consoleTagEnablerObject();
    };
    std::thread one(firstUse, 0);
    std::thread two(firstUse, 1);
    one.join();
    two.join();

    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0], seen[1]);
    ASSERT_TRUE(seen[0]->TagsEnabled.has_value());
    // If both threads had filled the list, it would hold more than one entry per source.
    EXPECT_EQ(seen[0]->TagsEnabled->size(), 15u);
    EXPECT_EQ(log->Count(Type::Log), 2u);
    EXPECT_FALSE(log->HasLine(Type::Log, "hidden"));
}

TEST_F(DovixLogTest, TextFormsOfValues) {
    std::optional<std::string> none;
    std::shared_ptr<std::string> null;
    struct Named {
        std::string ToString() const { return "named"; }
    };
    EXPECT_EQ(LogText::Of(true), "True");
    EXPECT_EQ(LogText::Of(false), "False");
    // The float is written from its own precision. Widened to double first, it would show digits
    // such as 0.100000001490116.
    EXPECT_EQ(LogText::Of(0.1f), "0.1");
    EXPECT_EQ(LogText::Of(1e20f), "1E+20");
    EXPECT_EQ(LogText::Of(0.1), "0.1");
    EXPECT_EQ(LogText::Of(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(LogText::Of(-42), "-42");
    EXPECT_EQ(LogText::Of(none), "");
    EXPECT_EQ(LogText::Of(null), "");
    EXPECT_EQ(LogText::Of(nullptr), "");
    EXPECT_EQ(LogText::Of(Named{}), "named");
    // The text form keeps the enumerator's spelling, unlike the lower-case tag that log lines
    // carry.
    EXPECT_EQ(LogText::Of(LogSource::CrossPromotion), "CrossPromotion");
    EXPECT_EQ(LogText::Of(std::make_exception_ptr(std::runtime_error("why"))), "why");
}

TEST_F(DovixLogTest, FilterListRules) {
    ConsoleTagEnablerObject filter;
    EXPECT_FALSE(filter.TagsEnabled.has_value());
    EXPECT_EQ(filter.CustomFlagKey, "CUSTOM_FLAGS_ENABLED");

    // Asking creates the list: every source off, custom tags on.
    filter.CustomTagsEnabled = false;
    EXPECT_FALSE(filter.IsTagEnabled(LogSource::Ads));
    ASSERT_TRUE(filter.TagsEnabled.has_value());
    EXPECT_EQ(filter.TagsEnabled->size(), 15u);
    // Creating the list also overwrote the false set above.
    EXPECT_TRUE(filter.AreCustomTagsEnabled());

    // SetTag updates the first entry of a source; GetTags lets a later entry win.
    filter.TagsEnabled->emplace_back(LogSource::Ads, true);
    filter.SetTag(LogSource::Ads, false);
    EXPECT_FALSE(filter.GetTag(LogSource::Ads)->enabled);
    EXPECT_TRUE(filter.GetTags().at(LogSource::Ads));
    // The list now has 16 entries, but the two for Ads share one key in the map.
    EXPECT_EQ(filter.GetTags().size(), 15u);

    ConsoleTagEnablerObject all;
    all.SetAllTags(true);
    ASSERT_EQ(all.TagsEnabled->size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        // The list follows the numeric order of the sources, so an entry's index equals its source
        // value.
        EXPECT_EQ(static_cast<std::size_t>((*all.TagsEnabled)[i].source), i);
        EXPECT_TRUE((*all.TagsEnabled)[i].enabled);
    }
}

} // namespace
} // namespace FoundationTests
