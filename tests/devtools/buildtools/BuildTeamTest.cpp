// The build-team table, its lookup, and the two build-pipeline files written from the shipped templates.

#include "backend/application/ApplicationController.h"
#include "backend/cache/DataCache.h"
#include "devtools/buildtools/BuildTeam.h"
#include "devtools/buildtools/FastlaneFileGenerator.h"
#include "devtools/buildtools/SplashScreenTeam.h"
#include "tests/devtools/buildtools/BuildToolsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

using Vorbex::Services::DevTools::Cache::DataCache;
using Vorbex::Services::DevTools::FastFile::FastlaneFileGenerator;
using Vorbex::Services::Nimbrel::BuildTeam;
using Vorbex::Services::Nimbrel::SplashScreenTeam;

// Checks the fixed table of build teams and the two build files written for a team. The first
// three tests read the static table alone: row counts, keys that must not repeat, and lookup by
// exact name. The others run in a temporary working folder, where an application record goes
// through CreateFastLaneFiles or LoadApplication, or plain values go to CreateAppFile, and the
// written Fastfile or Appfile is read back as text. The fixture must have copied the templates
// there first, as the tooling opens them by relative path.
TEST(BuildTeamTableTest, RowsLookupListAndSplashScreens) {
    const auto& all = BuildTeam::All();
    ASSERT_EQ(all.size(), 35u);
    const auto& lookup = BuildTeam::orderedList();
    // Ten of the 35 rows are left out of the lookup list. Brightmoor Labs is one of them: it is
    // reachable by its own accessor and by All, but not by name.
    ASSERT_EQ(lookup.size(), 25u);
    EXPECT_EQ(lookup.front(), BuildTeam::DovixStudio());
    EXPECT_EQ(std::count(lookup.begin(), lookup.end(), BuildTeam::BrightmoorLabs()), 0);

    // Sets drop duplicates, so a final size of 35 proves that no two rows share a name or a build
    // key.
    std::set<std::string> names, keys;
    for (const auto& team : all) {
        SCOPED_TRACE(team->Name);
        names.insert(team->Name);
        keys.insert(team->BuildCompany);
        // A fatal check inside the loop: a row without a splash screen ends the test, and the
        // trace above names the row.
        ASSERT_TRUE(team->SplashScreen);
        EXPECT_EQ(team->ItcTeamId.size(), 9u);
        EXPECT_EQ(team->TeamId.size(), 10u);
        EXPECT_NE(team->AppleId.find('@'), std::string::npos);
    }
    EXPECT_EQ(names.size(), 35u);
    EXPECT_EQ(keys.size(), 35u) << "each team has its own match branch";

    const auto& splashes = SplashScreenTeam::All();
    // There are fewer splash screens than teams, so the two tables can't be matched row by row;
    // each team holds its own link.
    ASSERT_EQ(splashes.size(), 32u);
    for (const auto& splash : splashes) {
        SCOPED_TRACE(splash->PortraitPath);
        EXPECT_TRUE(splash->PortraitPath.starts_with("Assets/Dovix/Sources/SplashScreens/"));
        EXPECT_EQ(splash->PortraitPath, splash->LandscapePath);
        const bool sister = splash == SplashScreenTeam::BrightmoorLabs();
        // The one entry that differs is picked by identity, not by its path; the other 31 must
        // have a black background.
        EXPECT_EQ(splash->BackgroundColor, sister ? Engine::Color::White() : Engine::Color::Black());
    }
    EXPECT_EQ(SplashScreenTeam::Default()->PortraitPath, "Assets/Dovix/Sources/SplashScreens/default_spashscreen.png");
    EXPECT_EQ(BuildTeam::BrightmoorLabs()->SplashScreen, SplashScreenTeam::BrightmoorLabs());
}

// With five arguments the key is derived from the name: letters go to lower case and all white
// space is dropped. With six, the second argument is the key itself and the name plays no part.
TEST(BuildTeamTableTest, TheFiveArgumentFormRunsTheNameTogetherInLowerCase) {
    EXPECT_EQ(BuildTeam::DovixStudio()->BuildCompany, "dovixstudio");
    EXPECT_EQ(BuildTeam::BrightmoorLabs()->BuildCompany, "brightmoorlabs");
    // Two spaces and a tab stand between the words, so removing just single spaces would not give
    // "blueanvilgames".
    const BuildTeam team("Blue  Anvil\tGames", "a@example.com", "900000099", "TEAMDX0099", SplashScreenTeam::Default());
    EXPECT_EQ(team.BuildCompany, "blueanvilgames");
    // Deriving the key would give "adaquill" here; the explicit "quill" must win. The constructor
    // also takes a null splash screen, though table rows may not have one.
    const BuildTeam person("Ada Quill", "quill", "a@example.com", "900000099", "TEAMDX0099", nullptr);
    EXPECT_EQ(person.BuildCompany, "quill");
}

TEST(BuildTeamTableTest, FindBuildTeamIsExactAndSeesOnlyTheLookupList) {
    struct Case {
        std::optional<std::string> name;
        bool found;
    };
    // The misses differ from a real name by letter case or by one trailing space, so the lookup
    // neither trims nor folds. Brightmoor Labs is in the table but outside the lookup list. An
    // empty name and no name at all both give null rather than an error.
    for (const auto& c : {Case{"Dovix Studio", true}, Case{"Ada Quill", true}, Case{"Yann Corbelle", true},
                          Case{"dovix studio", false}, Case{"ADA QUILL", false}, Case{"Ada Quill ", false},
                          Case{"Brightmoor Labs", false}, Case{"Zoe Marchbanks", false}, Case{"", false},
                          Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.name.value_or("<null>"));
        const auto team = BuildTeam::FindBuildTeam(c.name);
        EXPECT_EQ(team != nullptr, c.found);
        if (team) {
            EXPECT_EQ(team->Name, *c.name);
        }
    }

    const auto dictionary = BuildTeam::GetDictionary();
    ASSERT_EQ(dictionary.size(), 25u);
    EXPECT_EQ(dictionary.At(0).first, "Dovix Studio");
    // Each name maps to itself, in the order of the lookup list, so At(0) is the same team as the
    // front of that list.
    for (const auto& [key, value] : dictionary) EXPECT_EQ(key, value);
}

class BuildFilesTest : public DevtoolsTests::BuildToolsFixture {
protected:
    // A record with the key store's name and password, as the administrator's backend gives it.
    static std::shared_ptr<Application> Record(const std::string& name = "Gem Works") {
        // The JSON carries no name. It is set on the object afterwards, which lets a test pass
        // quotes and backslashes without having to escape them for JSON as well.
        auto record = std::make_shared<Application>(Object(
            R"({"slug": "gems", "androidAppId": "com.gemworks.rings", "keystoreName": "gems-upload",
                "keystorePass": "k3y-St0re-Pa55"})"));
        record->Name = name;
        return record;
    }
    // Must stay equal to "keystorePass" in Record. If the two drift apart, the searches for a
    // leaked password look for a text that was never there and pass for nothing.
    static constexpr const char* kPassword = "k3y-St0re-Pa55";

    // The selection's shared load, already settled on this record.
    static void Selected(const std::shared_ptr<Application>& record) {
        DataCache::CacheOne<Application>("APPLICATION", record);
        ApplicationController::SetApplication(record);
    }
};

TEST_F(BuildFilesTest, TheFilesCarryTheRecordAndTheTeamAndNoPassword) {
    const auto record = Record();
    BuildTeam::DovixStudio()->CreateFastLaneFiles(*record);

    const std::string fastFile = FastFile();
    // The newline added to each expected line makes the match run to the line's end, so a value
    // followed by anything else fails.
    for (const char* line :
         {"APP_NAME = 'Gem Works'", "MATCH_BRANCH = 'dovixstudio'", "APP_IDENTIFIER = 'com.gemworks.rings'",
          "PROJECT_KEY = 'workspace'", "PROJECT_PATH = 'Builds/iOS/JewelWorkshop.xcworkspace'",
          "ANDROID_STORE_FILE = '/android_account_key/private_key.keystore'",
          "ANDROID_JSON_KEY = '/android_account_key/private_key.json'",
          "ANDROID_STORE_PASSWORD_VARIABLE = 'JEWEL_ANDROID_STORE_PASSWORD'", "KEY_STORE_NAME = 'gems-upload'",
          "KEY_STORE_PASSWORD_VARIABLE = 'JEWEL_KEY_STORE_PASSWORD'"})
        EXPECT_NE(fastFile.find(std::string(line) + "\n"), std::string::npos) << line;
    EXPECT_EQ(fastFile.find("{{"), std::string::npos) << "every key of our template is filled";

    const auto& team = *BuildTeam::DovixStudio();
    // The Appfile is compared whole, comment header included, so any edit to the shipped
    // template's wording or spacing has to be repeated here.
    EXPECT_EQ(AppFile(), "# The store accounts of the build team, written by the administrator's build tooling from "
                         "Appfile_template.\n# Every value is a single-quoted string: nothing in it is run.\n\n"
                         "package_name('com.gemworks.rings')\napple_id('" + team.AppleId + "')\nitc_team_id('" +
                         team.ItcTeamId + "')\nteam_id('" + team.TeamId + "')\n");

    // Unset, "WORKSPACE" leaves the key paths bare while the log names the current folder.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "TEST WITH WORKSPACE" + std::filesystem::current_path().string() +
                                                       " so android should be /android_account_key/private_key.keystore"));
    // Without this flag the checks on the record's log line would pass just as well if that line
    // were never written.
    bool recordLogged = false;
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.message.find(kPassword), std::string::npos) << line.message;
        if (line.message.starts_with("Application is: ")) {
            recordLogged = true;
            // The logged record keeps the key store's name but must drop the password field
            // altogether, key and value, not merely blank it.
            EXPECT_NE(line.message.find(R"("keystoreName":"gems-upload")"), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find("keystorePass"), std::string::npos) << line.message;
        }
    }
    EXPECT_TRUE(recordLogged);
    EXPECT_EQ(fastFile.find(kPassword), std::string::npos);
    EXPECT_EQ(AppFile().find(kPassword), std::string::npos);
}

// The variable's value is put in front of the fixed "/android_account_key/..." tail with no
// separator added, so "/ci/jobs/gems" needs no trailing slash. It is set before the call, as the
// paths are worked out while the files are written.
TEST_F(BuildFilesTest, TheWorkspaceVariableLeadsTheKeyPaths) {
    ::setenv("WORKSPACE", "/ci/jobs/gems", 1);
    BuildTeam::DovixStudio()->CreateFastLaneFiles(*Record());
    EXPECT_NE(FastFile().find("ANDROID_STORE_FILE = '/ci/jobs/gems/android_account_key/private_key.keystore'\n"),
              std::string::npos);
    EXPECT_NE(FastFile().find("ANDROID_JSON_KEY = '/ci/jobs/gems/android_account_key/private_key.json'\n"),
              std::string::npos);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "TEST WITH WORKSPACE/ci/jobs/gems so android should be "
                                                   "/ci/jobs/gems/android_account_key/private_key.keystore"));
}

TEST_F(BuildFilesTest, RecordTextsStayPlainTextInsideTheirStrings) {
    // A quote to leave the string, an interpolation, a backslash that would swallow the closing quote.
    BuildTeam::DovixStudio()->CreateFastLaneFiles(*Record("Gem's #{system('id')} \\"));
    EXPECT_NE(FastFile().find(R"(APP_NAME = 'Gem\'s #{system(\'id\')} \\')" "\n"), std::string::npos) << FastFile();
}

TEST_F(BuildFilesTest, APlaceholderUsedTwiceIsFilledTwiceAndAnUnknownOneIsLeft) {
    Engine::Files::WriteAllTextAtomic("twice_template", "{{APP_ID}}|{{APP_ID}}|{{TEAM_ID}}|{{BUNDLE_ID}}");
    // Neither "out" nor "out/nested" exists yet, so the generator has to create the folders. The
    // Apple id and the ITC team id are passed but have no placeholder in this template, which is
    // no error.
    FastlaneFileGenerator::CreateAppFile("com.a", "a@example.com", "900000001", "TEAMDX0001", "out/nested/Appfile",
                                         "twice_template");
    EXPECT_EQ(Read("out/nested/Appfile"), "com.a|com.a|TEAMDX0001|{{BUNDLE_ID}}");
}

TEST_F(BuildFilesTest, AMissingAppfileTemplateGivesFalseAndKeepsTheFastfile) {
    // The path is relative, so this deletes the temporary folder's copy and leaves the source tree
    // alone.
    std::filesystem::remove(BuildTeam::kAppFileTemplate);
    Selected(Record());
    auto load = BuildTeam::DovixStudio()->LoadApplication();
    ASSERT_TRUE(Settle(load));
    ASSERT_TRUE(load.IsResolved()) << "it never rejects";
    EXPECT_FALSE(load.Value());
    // The Fastfile is written first and isn't rolled back when the Appfile step fails, so a false
    // result doesn't mean that nothing was written.
    EXPECT_NE(FastFile().find("APP_NAME = 'Gem Works'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(BuildTeam::AppFilePath));
}

// Selected is not called, so there is no record to load. The result is false through a resolved
// promise, and not even the output folder is created.
TEST_F(BuildFilesTest, WithoutASelectableApplicationLoadGivesFalseAndWritesNothing) {
    auto load = BuildTeam::DovixStudio()->LoadApplication();
    ASSERT_TRUE(Settle(load));
    ASSERT_TRUE(load.IsResolved());
    EXPECT_FALSE(load.Value());
    EXPECT_FALSE(std::filesystem::exists(BuildTeam::FastFileDir));
}

} // namespace
