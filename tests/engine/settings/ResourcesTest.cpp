/*
 * Checks that resources are found by a path without extension, first among values put in by code
 * and then as JSON files in the Resources folder of the configured assets path. The fixture points
 * that setting at a temporary folder, and Load gives the raw text or an empty optional.
 */
#include "engine/settings/Files.h"
#include "engine/settings/Resources.h"
#include "engine/settings/Settings.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Resources::ResetForTests();
        // Has to follow the settings reset, which would drop it again.
        Settings::Set("assets-path", (folder / "assets").string());
        Files::CreateDirectories(folder / "assets" / "Resources" / "Monetization");
    }
    void TearDown() override {
        Resources::ResetForTests();
        Settings::ResetForTests();
    }
    Testing::TempFolder folder;
};

TEST_F(ResourcesTest, LoadsTheJsonFileOfAPathOrNone) {
    Files::WriteAllTextAtomic(folder / "assets" / "Resources" / "Monetization" / "MonetizationConfig.json",
                              "{\"ads\": {}}");
    // Load adds ".json" to the path itself and hands the text back as it is in the file.
    EXPECT_EQ(Resources::Load("Monetization/MonetizationConfig"), "{\"ads\": {}}");
    EXPECT_EQ(Resources::Load("Monetization/Missing"), std::nullopt);
}

TEST_F(ResourcesTest, PutAssetsTakePrecedenceUntilReset) {
    Files::WriteAllTextAtomic(folder / "assets" / "Resources" / "Console.json", "from file");
    Resources::Put("Console", "from test");
    Resources::Put("Analytics/AnalyticsConfig", "{}");
    EXPECT_EQ(Resources::Load("Console"), "from test");
    EXPECT_EQ(Resources::Load("Analytics/AnalyticsConfig"), "{}");
    // Only the put values go; the assets path setting stays, so "Console" now comes from its file
    // and the other path, which never had one, gives nothing.
    Resources::ResetForTests();
    EXPECT_EQ(Resources::Load("Console"), "from file");
    EXPECT_EQ(Resources::Load("Analytics/AnalyticsConfig"), std::nullopt);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheResourcesFolder) {
    // The file really exists where "../secret" would lead, so an empty result shows that the path
    // was refused and not merely that nothing was found.
    Files::WriteAllTextAtomic(folder / "assets" / "secret.json", "outside");
    EXPECT_EQ(Resources::Load("../secret"), std::nullopt);
    EXPECT_EQ(Resources::Load((folder / "assets" / "secret").string()), std::nullopt);
}

} // namespace
} // namespace Engine
