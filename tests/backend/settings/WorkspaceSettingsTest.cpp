/*
 * Pins the environment a player build reports, and the number and name of each environment in both
 * directions.
 */
#include "backend/settings/WorkspaceSettings.h"

#include <gtest/gtest.h>

namespace {

using Vorbex::Services::Nimbrel::WorkspaceSettings;
using ENVIRONMENT = WorkspaceSettings::ENVIRONMENT;

// The static getter is separate from the Environment field of a settings object, which defaults to
// STAGE.
TEST(WorkspaceSettingsTest, PlayerBuildIsProduction) {
    EXPECT_EQ(WorkspaceSettings::GetEnvironment(), ENVIRONMENT::PRODUCTION);
}

// Parsing needs the exact upper-case name; other text gives nullopt instead of a default
// environment.
TEST(WorkspaceSettingsTest, ValuesAndNames) {
    struct Case {
        ENVIRONMENT value;
        int number;
        const char* name;
    };
    for (const Case& c : {Case{ENVIRONMENT::STAGE, 0, "STAGE"}, Case{ENVIRONMENT::PRODUCTION, 1, "PRODUCTION"},
                          Case{ENVIRONMENT::LOCAL, 2, "LOCAL"}}) {
        EXPECT_EQ(static_cast<int>(c.value), c.number) << c.name;
        EXPECT_EQ(WorkspaceSettings::EnvironmentName(c.value), c.name);
        EXPECT_EQ(WorkspaceSettings::ParseEnvironment(c.name), c.value);
    }
    EXPECT_EQ(WorkspaceSettings::ParseEnvironment("stage"), std::nullopt);
    EXPECT_EQ(WorkspaceSettings::ParseEnvironment(""), std::nullopt);
}

} // namespace
