/*
 * Checks the facts the engine reports about the app, device and screen, and which source wins:
 * built-in defaults, then settings from options or environment, then values set directly. The
 * classes under test are used through static calls, so the fixture resets all four before and
 * after each test. Path and device id tests point the settings into a temporary folder before
 * asking for anything that depends on them.
 */
#include "engine/settings/Application.h"
#include "engine/settings/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace Engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    // The variable goes first, so that settings reset afterwards cannot pick it up again.
    // Unsetting a variable that was never set does no harm.
    void TearDown() override {
        ::unsetenv("JEWEL_INSTALL_MODE");
        ResetAll();
    }
    static void ResetAll() {
        Settings::ResetForTests();
        Application::ResetForTests();
        SystemInfo::ResetForTests();
        Screen::ResetForTests();
    }
    // Puts the program name in front, because the argument vector of a real start has it at index
    // 0. The pointers are not copied here, so the strings must live through the call.
    static void Init(std::vector<const char*> args) {
        args.insert(args.begin(), "jewel_game");
        Settings::Init(static_cast<int>(args.size()), args.data());
    }
    Testing::TempFolder folder;
};

TEST_F(ApplicationTest, FactsComeFromDefaultsThenSettingsThenSetters) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::InstallMode(), ApplicationInstallMode::Store);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_TRUE(Application::IsPlaying());

    ::setenv("JEWEL_INSTALL_MODE", "adhoc", 1);
    // No option names the install mode, so it has to come from the environment variable, whose
    // lower-case "adhoc" is accepted. The options mix the "--name=value" and "--name value" forms.
    Init({"--platform=IPhonePlayer", "--system-language", "French", "--internet-reachability=NotReachable",
          "--app-version=2.3.1", "--product-name=Gems", "--screen-dpi=300.5", "--device-model=Pixel"});
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::InstallMode(), ApplicationInstallMode::Adhoc);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::French);
    EXPECT_EQ(Application::Version(), "2.3.1");
    EXPECT_EQ(Application::ProductName(), "Gems");
    EXPECT_EQ(Screen::Dpi(), 300.5f);
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel");

    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    Application::SetVersion("9");
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Zero is a value like any other here: it must be reported as 0, not taken as "not set" and
    // replaced by the configured 300.5.
    Screen::SetDpi(0.0f);
    SystemInfo::SetDeviceName("Test Phone");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::Version(), "9");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
    EXPECT_EQ(SystemInfo::DeviceName(), "Test Phone");

    // Drops the values set directly but leaves the settings alone, so the version falls from "9"
    // back to the option's "2.3.1" and not to the default.
    Application::ResetForTests();
    EXPECT_EQ(Application::Version(), "2.3.1");
}

TEST_F(ApplicationTest, EnumNamesReadBack) {
    // The loop relies on the enum running without gaps from 0 to the named last value. A value
    // added after that one would not be checked until the bound is moved; the same goes for the
    // two loops below.
    for (int i = 0; i <= static_cast<int>(RuntimePlatform::WebGLPlayer); ++i) {
        const auto value = static_cast<RuntimePlatform>(i);
        EXPECT_EQ(ParseRuntimePlatform(ToString(value)), value) << i;
    }
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto value = static_cast<SystemLanguage>(i);
        EXPECT_FALSE(ToString(value).empty()) << i;
        EXPECT_EQ(ParseSystemLanguage(ToString(value)), value) << i;
    }
    for (int i = 0; i <= static_cast<int>(ApplicationInstallMode::Editor); ++i) {
        const auto value = static_cast<ApplicationInstallMode>(i);
        EXPECT_EQ(ParseInstallMode(ToString(value)), value) << i;
    }
    EXPECT_EQ(ToString(NetworkReachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
    // Parsing ignores case, yet the spelling must otherwise match: the hyphen in "Serbo-Croatian"
    // below is enough for no result.
    EXPECT_EQ(ParseNetworkReachability("notreachable"), NetworkReachability::NotReachable);
    EXPECT_EQ(ToString(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(ParseSystemLanguage("Serbo-Croatian"), std::nullopt);
}

TEST_F(ApplicationTest, FoldersAreAbsoluteAndThePersistentOneIsCreatedOnDemand) {
    // The trailing slash is deliberate: joining must not leave a doubled separator in the paths
    // expected below.
    Settings::Set("assets-path", (folder / "pkg" / "assets/").string());
    Settings::Set("persistent-data-path", (folder / "state" / "data").string());
    EXPECT_EQ(Application::StreamingAssetsPath(), (folder / "pkg" / "assets" / "StreamingAssets").string());
    EXPECT_EQ(Application::ResourcesPath(), (folder / "pkg" / "assets" / "Resources").string());
    // Asking for the asset folders must not create the data folder. The call to PersistentDataPath
    // does that, including the missing "state" level above it.
    EXPECT_FALSE(std::filesystem::exists(folder / "state"));
    EXPECT_EQ(Application::PersistentDataPath(), (folder / "state" / "data").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "state" / "data"));

    // A relative setting is resolved against the current working directory, so the result depends
    // on where the test was started.
    Settings::Set("assets-path", "relative/assets");
    EXPECT_TRUE(std::filesystem::path(Application::AssetsPath()).is_absolute());
    EXPECT_EQ(Application::AssetsPath(), (std::filesystem::current_path() / "relative/assets").string());
}

TEST_F(ApplicationTest, UrlsAreRecordedAndQuitIsAFlag) {
    Application::OpenURL("https://example.test/a");
    Application::OpenURL("market://details?id=x");
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.test/a", "market://details?id=x"}));
    EXPECT_FALSE(Application::QuitRequested());
    // Quit just raises the flag, so the test carries on after it; the reset further down clears
    // the flag and the list of opened addresses.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::ResetForTests();
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, DeviceIdIsGeneratedOnceAndKept) {
    // Must be set before the id is first asked for, because that call writes the device_id file
    // into this folder.
    Settings::Set("persistent-data-path", (folder / "data").string());
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "device_id"));

    SystemInfo::ResetForTests(); // as a new run: read back from the file
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    // With the remembered id dropped and a folder that holds no id file, a new random id is made.
    SystemInfo::ResetForTests();
    Settings::Set("persistent-data-path", (folder / "other-device").string());
    EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), id);

    SystemInfo::ResetForTests();
    // A configured id wins over a generated one, and an id set directly wins over both.
    Settings::Set("device-id", "configured-id");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "configured-id");
    SystemInfo::SetDeviceUniqueIdentifier("test-id");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "test-id");
}

TEST_F(ApplicationTest, AnEmptyKeptDeviceIdIsReplaced) {
    Settings::Set("persistent-data-path", (folder / "data").string());
    std::filesystem::create_directories(folder / "data");
    // A line break alone counts as no id. The stream is a temporary, so the file is closed and
    // written out before the next statement reads it.
    std::ofstream(folder / "data" / "device_id") << "\n";
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier().size(), 32u);
}

// The host name differs from machine to machine, so the test can only ask that there is one.
TEST_F(ApplicationTest, DeviceNameDefaultsToTheHostName) { EXPECT_FALSE(SystemInfo::DeviceName().empty()); }

} // namespace
} // namespace Engine
