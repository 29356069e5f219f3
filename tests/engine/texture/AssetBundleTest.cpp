/*
 * Packs a text, a picture and a texture that cannot be decoded into one blob with
 * AssetBundle::Build, then loads that blob from memory or from a file and checks what comes out.
 * The fixture rebuilds the blob and captures the log before each test, because several refusals
 * show up as an empty result plus a log line. Loaded bundles are tracked by name in static state,
 * so the tear-down resets it; a bundle left loaded would make the next load of the same blob fail.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/settings/Files.h"
#include "engine/texture/AssetBundle.h"
#include "engine/texture/TextAsset.h"
#include "engine/texture/Texture2D.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = Log::CaptureForTests();
        Texture2D picture(3, 2);
        // One marked pixel away from the origin of a picture that is not square, so swapped axes
        // or flipped rows would show in the comparison.
        picture.SetPixel(2, 1, Color::Red());
        // Taken before encoding, so the later comparison covers the whole trip through PNG and the
        // bundle.
        pictureBytes = picture.GetPixels32();
        // GetAllAssetNames must return the names in this order. The third entry is a texture by
        // kind only: building and loading the bundle accept its bytes, and only LoadAsset finds
        // that they do not decode.
        entries = {{"config.json", BundleAssetKind::Text, Bytes("{\"a\":1}")},
                   {"ring", BundleAssetKind::Texture, picture.EncodeToPNG()},
                   {"broken", BundleAssetKind::Texture, Bytes("not a png")}};
        blob = AssetBundle::Build("shop/rings", entries);
    }
    void TearDown() override {
        AssetBundle::ResetForTests();
        Log::ResetForTests();
    }

    std::shared_ptr<CaptureLogSink> log;
    std::vector<BundleEntry> entries;
    std::vector<Color32> pictureBytes;
    std::vector<std::uint8_t> blob;
};

TEST_F(AssetBundleTest, LoadsTextsAndTexturesByName) {
    const auto bundle = AssetBundle::LoadFromMemory(blob);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "shop/rings");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"config.json", "ring", "broken"}));
    EXPECT_TRUE(bundle->Contains("ring"));
    EXPECT_FALSE(bundle->Contains("Ring"));
    EXPECT_FALSE(bundle->Contains("missing"));

    const auto text = bundle->LoadAsset<TextAsset>("config.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "{\"a\":1}");
    EXPECT_EQ(text->Name(), "config.json");

    const auto texture = bundle->LoadAsset<Texture2D>("ring");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_EQ(texture->GetPixels32(), pictureBytes);
    EXPECT_EQ(bundle->LoadAsset("ring"), texture); // the same object again

    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("config.json")); // not a texture
    EXPECT_FALSE(bundle->LoadAsset("missing"));
    // Nothing is logged up to here, which shows that an entry is decoded when it is asked for and
    // not while the bundle loads.
    EXPECT_FALSE(log->Contains(LogType::Error, "broken"));
    EXPECT_FALSE(bundle->LoadAsset("broken"));
    EXPECT_TRUE(log->Contains(LogType::Error, "\"broken\" does not decode"));
}

TEST_F(AssetBundleTest, LoadsFromAFile) {
    Testing::TempFolder folder;
    Files::WriteAllBytesAtomic(folder / "rings.assetbundle", blob);
    const auto bundle = AssetBundle::LoadFromFile(folder / "rings.assetbundle");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("config.json"));
    bundle->Unload(false);
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "missing.assetbundle"));
    EXPECT_TRUE(log->Contains(LogType::Error, "missing.assetbundle"));
}

TEST_F(AssetBundleTest, OneBundleOfANameAtATime) {
    const auto first = AssetBundle::LoadFromMemory(blob);
    ASSERT_TRUE(first);
    EXPECT_FALSE(AssetBundle::LoadFromMemory(blob));
    EXPECT_TRUE(log->Contains(LogType::Error, "\"shop/rings\" is already loaded"));
    // The refused second load must leave the list as it was, with only the first bundle in it.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    // Held across Unload(true), to show that the bundle gives up its own reference but does not
    // empty an object someone else still uses.
    const auto kept = first->LoadAsset("config.json");
    first->Unload(true);
    EXPECT_TRUE(first->IsUnloaded());
    EXPECT_TRUE(first->UnloadedAllLoadedObjects());
    EXPECT_FALSE(first->Contains("config.json"));
    EXPECT_FALSE(first->LoadAsset("config.json"));
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(kept)->Text(), "{\"a\":1}"); // still valid for its holder
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    // Unloading frees the name, so the same blob that was refused above loads again.
    EXPECT_TRUE(AssetBundle::LoadFromMemory(blob));
}

TEST_F(AssetBundleTest, RefusesDamagedBlobsWithoutCrashing) {
    // Tries every proper prefix, from no bytes at all to one byte short of the whole blob.
    for (std::size_t length = 0; length < blob.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(AssetBundle::LoadFromMemory(std::span(blob).first(length)));
    }
    // A surplus byte is refused too: the entries must end exactly where the blob does.
    auto longer = blob;
    longer.push_back(0);
    EXPECT_FALSE(AssetBundle::LoadFromMemory(longer));

    // An entry whose length claims more than the blob holds.
    auto lying = AssetBundle::Build("x", std::vector<BundleEntry>{{"a", BundleAssetKind::Text, Bytes("abc")}});
    // The blob ends with the eight length bytes and then the three bytes of "abc", so size - 4 is
    // the last length byte. The length is little-endian, which turns 3 into 0xFF00000000000003.
    lying[lying.size() - 4] = 0xFF; // the highest byte of the u64 length
    EXPECT_FALSE(AssetBundle::LoadFromMemory(lying));

    auto unknownKind = AssetBundle::Build("x", std::vector<BundleEntry>{{"a", BundleAssetKind::Text, {}}});
    // With no data the blob ends with the eight length bytes, so size - 9 is the kind byte just
    // before them.
    unknownKind[unknownKind.size() - 9] = 7;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(unknownKind));
    // Covers all the loads above: a refused blob must not stay registered under its name.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    // Names are the lookup keys, so Build throws on a repeated or empty one instead of returning a
    // blob.
    EXPECT_THROW(AssetBundle::Build("x", std::vector<BundleEntry>{{"a", BundleAssetKind::Text, {}},
                                                                  {"a", BundleAssetKind::Text, {}}}),
                 std::invalid_argument);
    EXPECT_THROW(AssetBundle::Build("x", std::vector<BundleEntry>{{"", BundleAssetKind::Text, {}}}),
                 std::invalid_argument);
}

TEST_F(AssetBundleTest, AsyncLoadsCompleteAtTheNextTick) {
    const auto bundle = AssetBundle::LoadFromMemory(blob);
    const auto request = bundle->LoadAssetAsync("ring");
    const auto missing = bundle->LoadAssetAsync("missing");
    std::vector<std::string> completed;
    std::shared_ptr<AssetBundleRequest> chained;
    // The handler starts a new load and then throws, both in the middle of a tick. The tick must
    // log the exception, still complete the second request, and leave the new one pending.
    request->SubscribeCompleted([&](AssetBundleRequest& r) {
        completed.push_back(r.Asset() ? r.Asset()->Name() : "none");
        chained = bundle->LoadAssetAsync("config.json"); // waits for the next tick
        throw std::runtime_error("a failing handler");
    });
    missing->SubscribeCompleted([&](AssetBundleRequest& r) { completed.push_back(r.Asset() ? "?" : "none"); });

    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(request->KeepWaiting());
    EXPECT_FLOAT_EQ(request->Progress(), 0.0f);

    AssetBundle::Tick();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->KeepWaiting());
    EXPECT_EQ(completed, (std::vector<std::string>{"ring", "none"}));
    EXPECT_EQ(request->AssetAs<Texture2D>(), bundle->LoadAsset<Texture2D>("ring"));
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
    ASSERT_TRUE(chained);
    EXPECT_FALSE(chained->IsDone());

    // A request whose bundle is unloaded before the tick completes empty.
    bundle->Unload(false);
    AssetBundle::Tick();
    EXPECT_TRUE(chained->IsDone());
    EXPECT_FALSE(chained->Asset());

    bool late = false;
    // Subscribing to a request that is already done calls the handler at once, without waiting for
    // a tick.
    request->SubscribeCompleted([&](AssetBundleRequest&) { late = true; });
    EXPECT_TRUE(late);
}

} // namespace
} // namespace Engine
