// The administrator's application selection, joined to the build teams by the composition root, writes the
// build-pipeline files of the record it selected.

#include "app/CompositionRoot.h"
#include "backend/cache/DataCache.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "platform/console/DebugConsole.h"
#include "tests/devtools/buildtools/BuildToolsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BuildFilesSelectionTest : public DevtoolsTests::BuildToolsFixture {
protected:
    void SetUp() override {
        BuildToolsFixture::SetUp();
        Jewel::App::ComposeServices();
        Write("workspace_settings.json", R"([{"environment": "STAGE", "buildTeamName": "Ada Quill"}])");
        OpenMember(ENVIRONMENT::STAGE);
        OpenMember(ENVIRONMENT::PRODUCTION);
    }
    void TearDown() override {
        Engine::TypeRegistry::ResetForTests();
        Engine::Templates::ResetForTests();
        Platform::Console::DebugConsole::ResetForTests();
        BuildToolsFixture::TearDown();
    }

    void Select(const std::string& slug, const std::string& name) {
        answer = [slug, name](const std::string&, const JSONObjectPtr&) {
            return Success(R"({"application": {"name": ")" + name + R"(", "slug": ")" + slug +
                           R"(", "androidAppId": "com.)" + slug + R"("}})");
        };
        auto select = ApplicationController::SelectApplication(slug);
        ASSERT_TRUE(Settle(select));
        ASSERT_TRUE(select.IsResolved()) << ErrorText(select.Error());
        ASSERT_EQ(select.Value()->Slug, slug);
        Frames(4);
    }
};

TEST_F(BuildFilesSelectionTest, SelectingOneApplicationThenAnotherWritesTheFilesOfTheSecond) {
    Select("rings", "Rings");
    EXPECT_NE(FastFile().find("APP_NAME = 'Rings'\n"), std::string::npos) << FastFile();
    EXPECT_NE(FastFile().find("MATCH_BRANCH = 'ada'\n"), std::string::npos);

    // The first record's cached copy is gone, so the backend answers the second selection; the shared load still
    // stands on the first record.
    Vorbex::Services::DevTools::Cache::DataCache::RemoveAll();
    Select("brooches", "Brooches");
    EXPECT_NE(FastFile().find("APP_NAME = 'Brooches'\n"), std::string::npos) << FastFile();
    EXPECT_NE(AppFile().find("package_name('com.brooches')\n"), std::string::npos) << AppFile();
}

} // namespace
