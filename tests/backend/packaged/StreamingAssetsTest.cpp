/*
 * Checks how packaged files are found, read and removed, first from a folder on disk and then from
 * a web address. A path first gets its environment prefix, then the read settles a promise on a
 * later frame with text, bytes, a JSON array, the first object of an array, or an asset bundle. A
 * failed read of a file rejects with one fixed message that holds the full path. The tests write
 * their files through the fixture or serve them from a local server, and swap the folder with
 * SetFolderForTests.
 */
#include "backend/packaged/StreamingAssets.h"

#include "tests/backend/packaged/PackagedFixture.h"
#include "engine/web/WebOperation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::Tools::Plexa::StreamingAssets;
using ENVIRONMENT = Vorbex::Services::Nimbrel::WorkspaceSettings::ENVIRONMENT;
using TestSupport::Reply;
using TestSupport::TestServer;

using StreamingAssetsTest = PackagedFixture;

TEST_F(StreamingAssetsTest, EnvironmentPrefixes) {
    struct Case {
        const char* path;
        std::optional<ENVIRONMENT> environment;
        const char* expected;
        bool needProdKey;
    };
    // Outside production the prefix goes in front of the name, as in STAGE_shop_catalogue.json.
    // The workspace settings, the symbols, the medias and the asset bundles keep their plain path,
    // and those same rows need the production key. The comparison is case-sensitive: Symbols.json
    // with a capital is treated as an ordinary file and gets the prefix.
    const Case cases[] = {
        {"shop_catalogue.json", ENVIRONMENT::STAGE, "STAGE_shop_catalogue.json", false},
        {"application.json", ENVIRONMENT::LOCAL, "LOCAL_application.json", false},
        {"workspace_settings.json", ENVIRONMENT::STAGE, "workspace_settings.json", true},
        {"symbols.json", ENVIRONMENT::LOCAL, "symbols.json", true},
        {"medias/icons/ring.json", ENVIRONMENT::STAGE, "medias/icons/ring.json", true},
        {"AssetBundles/Android/ring.assetbundle", ENVIRONMENT::STAGE, "AssetBundles/Android/ring.assetbundle", true},
        {"shop_catalogue.json", ENVIRONMENT::PRODUCTION, "shop_catalogue.json", false},
        // The player application is built for PRODUCTION.
        {"shop_catalogue.json", std::nullopt, "shop_catalogue.json", false},
        {"Symbols.json", ENVIRONMENT::STAGE, "STAGE_Symbols.json", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StreamingAssets::GetStreamingAssetPath(c.path, c.environment), c.expected) << c.path;
        EXPECT_EQ(StreamingAssets::NeedProdKey(c.path, c.environment), c.needProdKey) << c.path;
    }
}

TEST_F(StreamingAssetsTest, ReadsSettleOnALaterFrameUnderTheEnvironmentsName) {
    // The two files differ in content, so the value read tells which name was opened.
    Write("STAGE_shop_catalogue.json", R"([{"id":"stage"}])");
    Write("shop_catalogue.json", R"([{"id":"production"}])");
    const auto text = StreamingAssets::GetFile("shop_catalogue.json", ENVIRONMENT::STAGE);
    const auto object = StreamingAssets::GetObject("shop_catalogue.json");
    // Even a file on the local disk is not delivered within the call; callers can attach their
    // handlers before anything settles.
    EXPECT_TRUE(text.IsPending());
    EXPECT_TRUE(object.IsPending());
    Frame();
    ASSERT_TRUE(text.IsResolved());
    EXPECT_EQ(text.Value(), R"([{"id":"stage"}])");
    ASSERT_TRUE(object.IsResolved());
    // GetObject unwraps the first element of the array, hence no brackets.
    EXPECT_EQ(object.Value()->ToString(), R"({"id":"production"})");

    // The length is passed explicitly because the literal holds a zero byte, at which a plain C
    // string would end. With 0xff, which is not valid UTF-8, it shows that bytes arrive unchanged.
    Write("bytes.bin", std::string("a\0b\xff", 4));
    const auto bytes = StreamingAssets::GetFileBytes("bytes.bin");
    ASSERT_TRUE(Settle(bytes));
    EXPECT_EQ(bytes.Value(), (std::vector<std::uint8_t>{'a', 0, 'b', 0xff}));
}

TEST_F(StreamingAssetsTest, AMissingFileRejectsWithItsFullPath) {
    const std::string expected = "Cannot find " + Packaged().string() + "/STAGE_missing.json.";
    const auto text = StreamingAssets::GetFile("missing.json", ENVIRONMENT::STAGE);
    const auto array = StreamingAssets::GetArray("missing.json", ENVIRONMENT::STAGE);
    const auto object = StreamingAssets::GetObject("missing.json", ENVIRONMENT::STAGE);
    // Waiting for the promise asked for last is enough: the two earlier ones must have settled by
    // then, as their errors are read next.
    ASSERT_TRUE(Settle(object));
    for (const auto& error : {text.Error(), array.Error(), object.Error()}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(ErrorText(error), expected);
    }
}

TEST_F(StreamingAssetsTest, ArraysAndFirstObjects) {
    struct Case {
        const char* text;
        const char* array;  // nullptr: none
        const char* object; // nullptr: none
    };
    // Valid JSON of the wrong shape is no error. A top-level object gives no array, [] and
    // ["text"] give an array but no first object, and an empty file gives neither; all of these
    // resolve with null, so callers have to check the value.
    const Case cases[] = {
        {R"([{"a":1},{"b":2}])", R"([{"a":1},{"b":2}])", R"({"a":1})"},
        {"[]", "[]", nullptr},
        {R"({"a":1})", nullptr, nullptr},
        {R"(["text"])", R"(["text"])", nullptr},
        {"", nullptr, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(n++) + ".json";
        Write(name, c.text);
        const auto array = StreamingAssets::GetArray(name);
        const auto object = StreamingAssets::GetObject(name);
        ASSERT_TRUE(Settle(object));
        ASSERT_TRUE(array.IsResolved()) << c.text;
        ASSERT_TRUE(object.IsResolved()) << c.text;
        // A null result is turned into nullopt, so that it can be compared and printed without
        // being dereferenced.
        EXPECT_EQ(array.Value() ? std::optional(array.Value()->ToString()) : std::nullopt,
                  c.array ? std::optional<std::string>(c.array) : std::nullopt)
            << c.text;
        EXPECT_EQ(object.Value() ? std::optional(object.Value()->ToString()) : std::nullopt,
                  c.object ? std::optional<std::string>(c.object) : std::nullopt)
            << c.text;
    }

    // Text the parser refuses rejects both with the parser's error.
    Write("broken.json", "[1]]");
    const auto array = StreamingAssets::GetArray("broken.json");
    const auto object = StreamingAssets::GetObject("broken.json");
    ASSERT_TRUE(Settle(object));
    // "[1]]" closes one bracket more than it opens.
    EXPECT_EQ(ErrorText(array.Error()), "JSON Parse: Too many closing brackets");
    EXPECT_EQ(ErrorText(object.Error()), "JSON Parse: Too many closing brackets");
}

TEST_F(StreamingAssetsTest, SavesWriteNothingAndRemoveDeletesTheEnvironmentsFile) {
    Write("STAGE_daily_rewards.json", R"([{"day":1}])");
    StreamingAssets::SaveObject("daily_rewards.json", Object(R"({"day":9})"), ENVIRONMENT::STAGE);
    StreamingAssets::WriteFile("daily_rewards.json", std::string_view("[]"), ENVIRONMENT::STAGE);
    const auto object = StreamingAssets::GetObject("daily_rewards.json", ENVIRONMENT::STAGE);
    ASSERT_TRUE(Settle(object));
    // Day 1 is still there: a working SaveObject would have given day 9, and a working WriteFile
    // an empty array without a first object.
    EXPECT_EQ(object.Value()->ToString(), R"({"day":1})");

    // The production file next to it must survive a removal meant for STAGE.
    Write("daily_rewards.json", "[]");
    StreamingAssets::RemoveFile("daily_rewards.json", ENVIRONMENT::STAGE);
    EXPECT_FALSE(Exists("STAGE_daily_rewards.json"));
    EXPECT_TRUE(Exists("daily_rewards.json"));
}

TEST_F(StreamingAssetsTest, PathsThatLeaveThePackagedFolderAreNeitherReadNorDeleted) {
    // The root is the parent of the packaged folder, so both paths below lead to this file:
    // "medias/.." is back at the packaged folder, and the next ".." is at the root. As the file
    // exists, a rejection can't come from its being absent.
    Engine::Files::WriteAllTextAtomic(Root() / "outside.json", "[{\"secret\":1}]");
    for (const char* path : {"../outside.json", "medias/../../outside.json"}) {
        const auto object = StreamingAssets::GetObject(path);
        ASSERT_TRUE(Settle(object));
        // The message repeats the path as it was asked for, with its dots unresolved.
        EXPECT_EQ(ErrorText(object.Error()), "Cannot find " + Packaged().string() + "/" + path + ".");
        StreamingAssets::RemoveFile(path);
    }
    // An absolute path needs no dots to leave the folder and is rejected as well.
    const auto absolute = StreamingAssets::GetFile((Root() / "outside.json").string());
    ASSERT_TRUE(Settle(absolute));
    EXPECT_TRUE(absolute.IsRejected());
    // Checked after the loop, so it also covers both RemoveFile calls.
    EXPECT_TRUE(std::filesystem::exists(Root() / "outside.json"));
}

TEST_F(StreamingAssetsTest, ALinkedFolderWhoseRealPathLeavesThePackagedFolderIsNeitherReadNorDeleted) {
    std::filesystem::create_directories(Root() / "outside");
    Engine::Files::WriteAllTextAtomic(Root() / "outside" / "secret.json", "[{\"secret\":1}]");
    // The text of "linked/secret.json" stays inside the folder; that it leaves shows only once the
    // link is resolved.
    std::filesystem::create_directory_symlink(Root() / "outside", Packaged() / "linked");
    Write("real/inner.json", "[{\"inner\":1}]");
    std::filesystem::create_directory_symlink(Packaged() / "real", Packaged() / "alias");

    const auto secret = StreamingAssets::GetFile("linked/secret.json");
    ASSERT_TRUE(Settle(secret));
    EXPECT_EQ(ErrorText(secret.Error()), "Cannot find " + Packaged().string() + "/linked/secret.json.");
    StreamingAssets::RemoveFile("linked/secret.json");
    EXPECT_TRUE(std::filesystem::exists(Root() / "outside" / "secret.json"));

    // A link that stays inside is followed.
    const auto inner = StreamingAssets::GetObject("alias/inner.json");
    ASSERT_TRUE(Settle(inner));
    ASSERT_TRUE(inner.IsResolved()) << ErrorText(inner.Error());
    EXPECT_EQ(inner.Value()->ToString(), R"({"inner":1})");
}

TEST_F(StreamingAssetsTest, AnAddressFolderThatStallsOrAnswersTooMuchRejectsInTime) {
    // The limits are set here because the fixture's SetUp clears the settings. The endless reply
    // is built from 4096 spaces, which already exceeds the 1024 bytes allowed.
    Engine::Settings::Set(Engine::WebOperation::kTimeoutSetting, "300");
    Engine::Settings::Set(Engine::WebOperation::kMaxResponseBytesSetting, "1024");
    TestServer server;
    server.Serve("/pkg/stalled.json", Reply::Stalled());
    server.Serve("/pkg/trickle.json", Reply::Trickle(std::chrono::milliseconds(200)));
    server.Serve("/pkg/endless.json", Reply::Endless(std::string(4096, ' ')));
    StreamingAssets::SetFolderForTests(server.Url("/pkg"));
    for (const char* name : {"stalled.json", "trickle.json", "endless.json"}) {
        SCOPED_TRACE(name);
        const auto file = StreamingAssets::GetFile(name);
        ASSERT_TRUE(Settle(file));
        // The message is the same as for a missing file, so a caller can't tell a timeout or an
        // oversized answer from an absent file.
        EXPECT_EQ(ErrorText(file.Error()), "Cannot find " + server.Url("/pkg/") + name + ".");
    }
}

TEST_F(StreamingAssetsTest, AnAddressFolderIsReadThroughTheWeb) {
    TestServer server;
    // The environment prefix applies to an address just as it does to a folder.
    server.Serve("/pkg/STAGE_application.json", Reply::Json(R"([{"slug":"ring"}])"));
    server.Serve("/pkg/gone.json", Reply::Text("[{\"error\":404}]", 404));
    StreamingAssets::SetFolderForTests(server.Url("/pkg"));

    const auto object = StreamingAssets::GetObject("application.json", ENVIRONMENT::STAGE);
    const auto gone = StreamingAssets::GetFile("gone.json");
    ASSERT_TRUE(Settle(object));
    ASSERT_TRUE(Settle(gone));
    EXPECT_EQ(object.Value()->ToString(), R"({"slug":"ring"})");
    // Only a transfer without an answer fails: an error status hands over its body.
    EXPECT_EQ(gone.Value(), "[{\"error\":404}]");
    EXPECT_EQ(server.Request(0).method, "GET");

    // Nothing listens on this port, so the transfer ends without an answer, unlike the 404 above.
    const std::string closed = "http://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/pkg";
    StreamingAssets::SetFolderForTests(closed);
    const auto refused = StreamingAssets::GetFile("application.json");
    ASSERT_TRUE(Settle(refused));
    EXPECT_EQ(ErrorText(refused.Error()), "Cannot find " + closed + "/application.json.");
    // Nothing is a file inside a package.
    StreamingAssets::RemoveFile("application.json");
}

TEST_F(StreamingAssetsTest, AssetBundlesFromThePackagedFolder) {
    const Engine::BundleEntry entries[] = {{"note", Engine::BundleAssetKind::Text, {'h', 'i'}}};
    // Both files below hold this one blob and therefore the same bundle name, whatever the files
    // are called.
    const auto blob = Engine::AssetBundle::Build("rings", entries);
    Write("AssetBundles/Android/rings.assetbundle", std::string(blob.begin(), blob.end()));
    Write("AssetBundles/Android/copy.assetbundle", std::string(blob.begin(), blob.end()));

    const auto bundle = StreamingAssets::GetAssetBundle("AssetBundles/Android/rings.assetbundle");
    ASSERT_TRUE(Settle(bundle));
    ASSERT_TRUE(bundle.Value());
    EXPECT_EQ(bundle.Value()->Name(), "rings");

    // A second bundle of a loaded name: the engine gives none, which is no error of the loader.
    const auto copy = StreamingAssets::GetAssetBundle("AssetBundles/Android/copy.assetbundle");
    ASSERT_TRUE(Settle(copy));
    ASSERT_TRUE(copy.IsResolved());
    // Resolved does not mean loaded: callers must check the bundle for null.
    EXPECT_EQ(copy.Value(), nullptr);

    const auto missing = StreamingAssets::GetAssetBundle("AssetBundles/Android/none.assetbundle");
    ASSERT_TRUE(Settle(missing));
    ASSERT_TRUE(missing.IsRejected());
    EXPECT_NE(ErrorText(missing.Error()).find("none.assetbundle"), std::string::npos);
}

} // namespace
} // namespace BackendTests
