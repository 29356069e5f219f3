/*
 * Checks two separate questions: whether a player id belongs to staff, and which install source
 * goes with an engine install mode. Staff ids come from a comma-separated setting and must match
 * whole and in their own letter case. Both parts take their input from engine state that the tests
 * set before asking.
 */
#include "monetization/staff/VorbexerChecker.h"

#include "tests/monetization/MonetizationFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Vorbex::Services::ExternalServices::VorbexerChecker::VorbexerChecker;
using InstallSource = VorbexerChecker::InstallSource;

class VorbexerCheckerTest : public MonetizationTests::MonetizationFixture {};

TEST_F(VorbexerCheckerTest, OnlyAWholeConfiguredIdInItsOwnCaseIsStaff) {
    // Splitting at the commas gives five parts. Blanks around a part are trimmed and empty parts
    // dropped, which leaves three ids. The id being asked about is not trimmed, so a trailing
    // blank makes it fail.
    Engine::Settings::Set(std::string(VorbexerChecker::kStaffIdsSetting),
                          "G:123456789, a_1234567890123456789,,g12345678901234567890 ,");
    const struct {
        std::optional<std::string> id;
        bool staff;
    } cases[] = {
        {"G:123456789", true},
        {"a_1234567890123456789", true},
        {"g12345678901234567890", true},
        {"g:123456789", false},           // another letter case
        {"G:12345678", false},            // a part of an id
        {"G:123456789 ", false},          // more than an id
        {"", false},                      // the empty entry of the setting is no id
        {std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(VorbexerChecker::IsVorbexer(c.id), c.staff) << c.id.value_or("<null>");
    EXPECT_EQ(VorbexerChecker::VorbexerGameAccounts().size(), 3u);
}

TEST_F(VorbexerCheckerTest, WithoutTheSettingNobodyIsStaff) {
    EXPECT_TRUE(VorbexerChecker::VorbexerGameAccounts().empty());
    EXPECT_FALSE(VorbexerChecker::IsVorbexer(""));
    EXPECT_FALSE(VorbexerChecker::IsVorbexer(std::nullopt));
}

TEST_F(VorbexerCheckerTest, InstallSourcesFollowTheEngineOnlyThroughThePlexaMapping) {
    // Enterprise has no source of its own and falls to Unknown, the same result as an unknown
    // mode.
    const struct {
        Engine::ApplicationInstallMode mode;
        InstallSource source;
    } cases[] = {
        {Engine::ApplicationInstallMode::Store, InstallSource::Store},
        {Engine::ApplicationInstallMode::DeveloperBuild, InstallSource::Debug},
        {Engine::ApplicationInstallMode::Adhoc, InstallSource::Test},
        {Engine::ApplicationInstallMode::Enterprise, InstallSource::Unknown},
        {Engine::ApplicationInstallMode::Editor, InstallSource::Editor},
        {Engine::ApplicationInstallMode::Unknown, InstallSource::Unknown},
    };
    for (const auto& c : cases) {
        Engine::Application::SetInstallMode(c.mode);
        EXPECT_EQ(VorbexerChecker::GetSourceFromPlexa(), c.source) << static_cast<int>(c.mode);
        // This source does not follow the engine: it stays Store in all six modes, even in the
        // editor.
        EXPECT_EQ(VorbexerChecker::GetInstallSource(), InstallSource::Store);
    }
}

} // namespace
