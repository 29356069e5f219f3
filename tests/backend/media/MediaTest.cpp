/*
 * Exercises how media addresses become pictures, asset bundles and JSON objects, and which source
 * answers each request. An address is split into an identifier that names a local copy under
 * "medias/" and a query. Sprites come from that copy or are refused, while bundles and JSON files
 * fall back to a download, served here by a local test server. Media keeps its state in static
 * maps, so several tests depend on call order: a bundle key remembers its first outcome until it
 * is removed or reset. The cases also pin the exact rejection texts, the path checks that keep
 * reads and deletions inside the media folder, and the one-at-a-time download pool.
 */
#include "backend/media/CachedImage.h"
#include "backend/media/Media.h"
#include "backend/request/VorbexError.h"
#include "engine/texture/TextAsset.h"
#include "engine/texture/Texture2D.h"
#include "tests/backend/packaged/PackagedFixture.h"
#include "engine/web/WebOperation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::CachedImage;
using Vorbex::Services::DevTools::Media;
using TestSupport::Reply;
using TestSupport::TestServer;

// Adds builders for test pictures, bundles and local copies to the packaged-folder fixture, plus
// readers that turn a bundle or a promise into text, so that a mismatch prints something readable.
class MediaTest : public PackagedFixture {
protected:
    // A 3 x 2 image with distinct corners.
    static std::shared_ptr<Engine::Sprite> Picture() {
        // Two opposite corners get different colours. Reading (0, 0) and (2, 1) back after
        // encoding and decoding would therefore show a flipped image, swapped channels or
        // exchanged width and height.
        auto texture = std::make_shared<Engine::Texture2D>(3, 2, Engine::TextureFormat::RGBA32, false);
        texture->SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
        texture->SetPixel(2, 1, Engine::Color(0, 0, 1, 1));
        return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 3, 2), Engine::Vector2{0.5f, 0.5f});
    }
    // Encodes through CachedImage itself, so the local copies written by the tests have the same
    // form that the class reads back.
    static std::string PictureBase64() { return CachedImage("", Picture()).GetBase64(); }
    static std::string PicturePng() {
        const auto png = Picture()->Texture()->EncodeToPNG();
        return std::string(png.begin(), png.end());
    }
    // The local copy of a sprite address.
    void WriteSpriteCopy(const std::string& identifier, const std::string& image64, const std::string& suffix = "") {
        // A copy is a JSON array whose first object carries the suffix and the picture. Both
        // strings are pasted in without escaping, so callers must pass text free of quotes and
        // backslashes, which Base64 is.
        Write("medias/" + identifier + ".json", R"([{"suffix":")" + suffix + R"(","image64":")" + image64 + R"("}])");
    }
    // Builds a bundle holding one text asset called "note" and returns its bytes as a string,
    // ready to be written as a file or served as a reply body. The note's text later tells which
    // source a loaded bundle came from.
    static std::string Bundle(const std::string& name, const std::string& note) {
        const Engine::BundleEntry entries[] = {
            {"note", Engine::BundleAssetKind::Text, std::vector<std::uint8_t>(note.begin(), note.end())}};
        const auto blob = Engine::AssetBundle::Build(name, entries);
        return std::string(blob.begin(), blob.end());
    }
    static std::string Note(const Media::BundlePtr& bundle) {
        const auto asset = bundle ? bundle->LoadAsset<Engine::TextAsset>("note") : nullptr;
        return asset ? asset->Text() : "<none>";
    }
    // Waits for the promise and returns its error text. EXPECT is used because ASSERT needs a
    // function returning void. A promise that never settles records a failure and then also yields
    // "<resolved>".
    template <class T>
    static std::string Rejection(const Engine::Promise<T>& promise) {
        EXPECT_TRUE(Settle(promise));
        return promise.IsRejected() ? ErrorText(promise.Error()) : "<resolved>";
    }
};

TEST_F(MediaTest, AddressSplits) {
    struct Case {
        const char* url;
        const char* identifier; // nullptr: no split
        const char* query;
    };
    const Case cases[] = {
        {"https://a/medias/icons/ring.png?v=2", "a/medias/icons/ring", "v=2"},
        {"https://cdn.example.com/medias/ring.v2.png", "cdn.example.com/medias/ring.v2", ""},
        // A path without "." keeps its host whole, so such addresses no longer share one copy.
        {"https://graph.example.com/123/picture?type=large", "graph.example.com/123/picture", "type=large"},
        {"https://graph.example.com/456/picture?type=large", "graph.example.com/456/picture", "type=large"},
        {"https://cdn.example.com", "cdn.example.com", ""},
        {"https://cdn.example.com/dir.d/file", "cdn.example.com/dir.d/file", ""},
        {"ftp://x/y.z?", "x/y", ""},
        {"cdn.example.com/ring.png", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto split = Media::GetSplittedURL(c.url);
        if (!c.identifier) {
            EXPECT_FALSE(split) << c.url;
            // An address without "://" gives an empty result, which must not be dereferenced by
            // the checks below.
            continue;
        }
        ASSERT_TRUE(split) << c.url;
        EXPECT_EQ(split->identifier, c.identifier) << c.url;
        EXPECT_EQ(split->query, c.query) << c.url;
    }

    // The last segment without its extension is the version and everything before it is the key,
    // so "v42.bundle" gives "v42" under "cdn/shop/rings". The query takes no part.
    EXPECT_EQ(Media::GetAssetBundleInfos("https://cdn/shop/rings/v42.bundle?x=1"),
              (std::pair<std::string, std::string>{"cdn/shop/rings", "v42"}));
    // A host with no path has no segment to use as a version, and an address without a scheme
    // cannot be split, so both throw instead of returning an empty pair.
    EXPECT_THROW(Media::GetAssetBundleInfos("https://cdn"), std::invalid_argument);
    EXPECT_THROW(Media::GetAssetBundleInfos("cdn/a/b"), std::invalid_argument);

    // Refused are parent steps at the start, middle or end, absolute paths, backslashes and the
    // empty path.
    for (const char* unsafe : {"../x", "a/../../x", "/etc/passwd", "a\\b", "a/..", ""})
        EXPECT_FALSE(Media::IsSafeMediaPath(unsafe)) << unsafe;
    // The explicit length is needed: built from a plain C string, the view would stop at the zero
    // byte and test just "a".
    EXPECT_FALSE(Media::IsSafeMediaPath(std::string_view("a\0b", 3)));
    EXPECT_TRUE(Media::IsSafeMediaPath("cdn.example.com/medias/ring.v2"));
}

// The version is a signed 32-bit number taken from the hash of the id's text, so it can be
// negative.
TEST_F(MediaTest, AssetVersionsAreTheMD5OfTheAssetIdText) {
    // printf '%s' ID | md5sum: the first four bytes, little-endian.
    EXPECT_EQ(Media::GetAssetVersion("1"), 943901380);  // c4ca4238...
    // "01" and "1" are the same number but different texts, so they must give different versions.
    EXPECT_EQ(Media::GetAssetVersion("01"), 1019126678); // 96a3be3c...
    // Here the highest byte is b9, which sets the sign bit of 0xb975c10c and makes the value
    // negative.
    EXPECT_EQ(Media::GetAssetVersion("a"), -1183465204); // 0cc175b9...
}

TEST_F(MediaTest, SpritesComeOnlyFromLocalCopies) {
    // The copy has suffix "v=2", while the two requests ask for "v=3" and for no query. Both
    // resolve, so loading does not compare suffixes. Both addresses also shorten to
    // "cdn.example.com/icons/ring", so the extension does not matter either.
    WriteSpriteCopy("cdn.example.com/icons/ring", PictureBase64(), "v=2");
    const auto first = Media::GetSprite("https://cdn.example.com/icons/ring.png?v=3");
    const auto second = Media::GetSprite("https://cdn.example.com/icons/ring.jpg");
    // Even a local copy is not delivered within the call; callers have to let the promise settle.
    EXPECT_TRUE(first.IsPending());
    ASSERT_TRUE(Settle(second));
    ASSERT_TRUE(first.IsResolved());
    const auto sprite = first.Value();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture()->Width(), 3);
    EXPECT_EQ(sprite->Texture()->Height(), 2);
    EXPECT_EQ(sprite->Texture()->GetPixel(2, 1), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(sprite->NormalizedPivot(), (Engine::Vector2{0.5f, 0.5f}));
    // Each call decodes the copy again.
    EXPECT_NE(second.Value(), sprite);

    struct Case {
        std::optional<std::string> url;
        const char* expected;
    };
    // A copy that exists but cannot be used, through bad Base64 or an empty array, must give the
    // same rejection as a copy that is absent.
    WriteSpriteCopy("cdn.example.com/icons/broken", "not base64!");
    Write("medias/cdn.example.com/icons/empty.json", "[]");
    const Case cases[] = {
        {std::nullopt, "Missing url"},
        {"cdn.example.com/icons/ring.png", "Wrong url : cdn.example.com/icons/ring.png"},
        {"https://../../secret.png", "Wrong url : https://../../secret.png"},
        {"https://cdn.example.com/icons/none.png", "Not allowed to download distant image: https://cdn.example.com/icons/none.png"},
        {"https://cdn.example.com/icons/broken.png", "Not allowed to download distant image: https://cdn.example.com/icons/broken.png"},
        {"https://cdn.example.com/icons/empty.png", "Not allowed to download distant image: https://cdn.example.com/icons/empty.png"},
        {"https://graph.example.com/7/picture?type=large", "Not allowed to download distant image: https://graph.example.com/7/picture?type=large"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rejection(Media::GetSprite(c.url)), c.expected) << c.url.value_or("null");
}

TEST_F(MediaTest, AddressesAreRewrittenToTheBucketsHost) {
    // Each pair maps a "storage host/bucket" prefix to the bucket's own host. The bucket name
    // moves out of the path, so ".../prod-medias/a/b.png" becomes "/a/b.png" on the new host.
    Engine::Settings::Set("media-production-storage", "storage.region.test/prod-medias");
    Engine::Settings::Set("media-production-host", "prod-medias.storage.test");
    Engine::Settings::Set("media-stage-storage", "storage.region.test/stage-medias");
    Engine::Settings::Set("media-stage-host", "stage-medias.storage.test");
    EXPECT_EQ(Media::RewriteUrl("https://storage.region.test/prod-medias/a/b.png"),
              "https://prod-medias.storage.test/a/b.png");
    EXPECT_EQ(Media::RewriteUrl("https://storage.region.test/stage-medias/a.png"), "https://stage-medias.storage.test/a.png");
    // The copy is stored under the rewritten host alone, so the lookup succeeds just when
    // rewriting happens before the identifier is taken.
    WriteSpriteCopy("prod-medias.storage.test/icons/gem", PictureBase64());
    const auto sprite = Media::GetSprite("https://storage.region.test/prod-medias/icons/gem.png");
    ASSERT_TRUE(Settle(sprite));
    EXPECT_TRUE(sprite.IsResolved());
    // The rejection names the rewritten address, not the one passed in.
    EXPECT_EQ(Rejection(Media::GetSprite("https://storage.region.test/prod-medias/icons/none.png")),
              "Not allowed to download distant image: https://prod-medias.storage.test/icons/none.png");

    // The picture address is put together from this setting and the member id. It then goes
    // through the sprite path, so without a local copy it is refused like other distant images.
    Engine::Settings::Set("facebook-graph-url", "https://graph.example.com");
    EXPECT_EQ(Rejection(Media::DownloadProfilePictureFacebook("99")),
              "Not allowed to download distant image: https://graph.example.com/99/picture?type=large");
}

TEST_F(MediaTest, CachedImages) {
    const auto image = std::make_shared<CachedImage>("v=1", Picture());
    const std::string base64 = image->GetBase64();
    // The suffix is stored beside the picture and does not alter its encoding: "v=1" and an empty
    // suffix give the same Base64 text.
    EXPECT_EQ(base64, PictureBase64());
    const CachedImage copy(image->ToJSON());
    // A round trip through JSON must keep both fields and their order, since the comparison is on
    // the exact text.
    EXPECT_EQ(copy.ToJSON()->ToString(), R"({"suffix":"v=1","image64":")" + base64 + R"("})");
    CachedImage decoded(copy.ToJSON());
    const auto sprite = decoded.GetSprite();
    ASSERT_TRUE(sprite);
    // One CachedImage hands out the same sprite on repeated calls, whereas Media::GetSprite gives
    // a new one for each request.
    EXPECT_EQ(decoded.GetSprite(), sprite);
    EXPECT_EQ(sprite->Texture()->GetPixel(0, 0), Engine::Color(1, 0, 0, 1));

    struct Case {
        const char* own;
        std::optional<std::string> other;
        bool expected;
    };
    // A missing suffix counts as equal to an empty one but not to "v=1", and the comparison is
    // case-sensitive, so "v=1" and "V=1" differ.
    const Case cases[] = {
        {"", std::nullopt, true}, {"", "", true}, {"", "v=1", false}, {"v=1", std::nullopt, false},
        {"v=1", "v=1", true},     {"v=1", "V=1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CachedImage(c.own, nullptr).SuffixEquals(c.other), c.expected) << c.own;

    // Saving a copy is a packaged-file write: nothing in the player application.
    EXPECT_EQ(Media::CacheImage("https://cdn/icons/new.png?v=1", sprite), sprite);
    // The sprite passes straight through, null included, so a caller can use the return value
    // whether or not a copy was written.
    EXPECT_EQ(Media::CacheImage("https://cdn/icons/new.png", nullptr), nullptr);
    EXPECT_FALSE(Exists("medias/cdn/icons/new.json"));
}

// Removal works on the identifier, so the "v=1" query does not stop the ring's copy from being
// deleted.
TEST_F(MediaTest, RemoveImageDeletesOnlyInsideTheMediaFolder) {
    WriteSpriteCopy("cdn/icons/ring", PictureBase64());
    Write("keep.json", "[]");
    Media::RemoveImage("https://cdn/icons/ring.png?v=1");
    EXPECT_FALSE(Exists("medias/cdn/icons/ring.json"));
    // Resolved from "medias/", the first two addresses would reach "keep.json" in the parent
    // folder; the third tries the same with backslashes. They must be ignored without an
    // exception, which would end the test.
    for (const char* url : {"https://../keep.png", "https://cdn/../../keep", "https://cdn\\..\\..\\keep.png"})
        Media::RemoveImage(url);
    EXPECT_TRUE(Exists("keep.json"));
}

TEST_F(MediaTest, ALinkedFolderLeavingTheMediaFolderIsNeitherReadNorDeleted) {
    // Outside the media folder, though still in the packaged one: the check is against the media folder.
    Write("outside/secret.json", R"([{"suffix":"","image64":")" + PictureBase64() + R"("}])");
    Write("outside/keep.json", "[]");
    // The media folder has to exist before a link can be created in it, as no copy has been
    // written there yet.
    std::filesystem::create_directories(Packaged() / "medias");
    std::filesystem::create_directory_symlink(Packaged() / "outside", Packaged() / "medias" / "cdn");

    // The copy is valid and "cdn/secret" looks harmless as text. Just following the link shows
    // that the file lies outside, so the check has to use the resolved location.
    EXPECT_EQ(Rejection(Media::GetSprite("https://cdn/secret.png")), "Wrong url : https://cdn/secret.png");
    Media::RemoveImage("https://cdn/keep.png");
    EXPECT_TRUE(Exists("outside/keep.json"));

    // A link whose target stays in the media folder is followed.
    WriteSpriteCopy("store/icons/ring", PictureBase64());
    std::filesystem::create_directory_symlink(Packaged() / "medias" / "store", Packaged() / "medias" / "mirror");
    const auto sprite = Media::GetSprite("https://mirror/icons/ring.png");
    ASSERT_TRUE(Settle(sprite));
    EXPECT_TRUE(sprite.IsResolved());
    // Deleting through the link removes the file in its target folder, here the copy under
    // "store".
    Media::RemoveImage("https://mirror/icons/ring.png");
    EXPECT_FALSE(Exists("medias/store/icons/ring.json"));
}

TEST_F(MediaTest, BundlesFromTheLocalCopyOncePerKeyWithTheirVersionStored) {
    // The file sits at key plus version with the extension ".assetbundle", although the address
    // ends in ".bundle".
    Write("medias/cdn/shop/rings/v1.assetbundle", Bundle("rings", "local"));
    const auto first = Media::GetAssetBundle("https://cdn/shop/rings/v1.bundle");
    // Another id of the same key shares the same load.
    const auto second = Media::GetAssetBundle("https://cdn/shop/rings/v2.bundle");
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(first.IsResolved()) << ErrorText(first.Error());
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_EQ(Note(first.Value()), "local");
    // The version kept is "v1", from the request that started the load; the later "v2" request
    // neither reloads nor overwrites it.
    EXPECT_EQ(Media::ASSET_BUNDLE_VERSIONS().Find(std::string("cdn/shop/rings")) ? *Media::ASSET_BUNDLE_VERSIONS().Find(std::string("cdn/shop/rings")) : "", "v1");
    EXPECT_EQ(Stored("ASSET_VERSIONS_CACHE_KEY"),
              R"({"data":[{"cdn/shop/rings":"v1"}],"lifetime":-1,"date":1700000000000})");
    // There is no "v9" file. The promise is resolved on return because the key already has its
    // bundle and the requested version is not looked at again.
    const auto third = Media::GetAssetBundle("https://cdn/shop/rings/v9.bundle");
    ASSERT_TRUE(third.IsResolved());
    EXPECT_EQ(third.Value(), first.Value());

    // The packaged fallback, by the asset's name.
    Write("AssetBundles/Android/necklaces.assetbundle", Bundle("necklaces", "packaged"));
    // No copy exists under "medias/cdn/shop/necklaces", so the last part of the key, "necklaces",
    // selects the packaged file.
    const auto fallback = Media::GetAssetBundle("https://cdn/shop/necklaces/v3.bundle");
    ASSERT_TRUE(Settle(fallback));
    EXPECT_EQ(Note(fallback.Value()), "packaged");
    // One more frame runs before the stored text is read, so that a save made after the load has
    // settled is seen too.
    Frame();
    EXPECT_EQ(Stored("ASSET_VERSIONS_CACHE_KEY"),
              R"({"data":[{"cdn/shop/rings":"v1","cdn/shop/necklaces":"v3"}],"lifetime":-1,"date":1700000000000})");

    // The versions are read back once in a new run.
    Media::ResetForTests();
    // The cached lists are cleared along with the media state, so that Init has to take the
    // versions from the stored text.
    Vorbex::Services::DevTools::Cache::DataCache::ClearLists();
    Media::Init();
    ASSERT_NE(Media::ASSET_BUNDLE_VERSIONS().Find(std::string("cdn/shop/necklaces")), nullptr);
    EXPECT_EQ(*Media::ASSET_BUNDLE_VERSIONS().Find(std::string("cdn/shop/necklaces")), "v3");

    EXPECT_EQ(Rejection(Media::GetAssetBundle(std::nullopt)), "Missing url");
    EXPECT_EQ(Rejection(Media::GetAssetBundle("cdn/shop/x/v1")), "Wrong url : cdn/shop/x/v1");
    EXPECT_EQ(Rejection(Media::GetAssetBundle("https://cdn/../../x/v1")), "Wrong url : https://cdn/../../x/v1");
}

// With no local or packaged copy for the server's address, the request goes to the network and the
// result is kept in the engine's cache under address and version number.
TEST_F(MediaTest, BundlesAreDownloadedThroughTheVersionedCache) {
    TestServer server;
    server.Serve("/shop/rings/v7.bundle", Reply::Text(Bundle("rings", "downloaded")));
    const std::string url = server.Url("/shop/rings/v7.bundle");
    const auto bundle = Media::GetAssetBundle(url);
    ASSERT_TRUE(Settle(bundle));
    ASSERT_TRUE(bundle.IsResolved()) << ErrorText(bundle.Error());
    EXPECT_EQ(Note(bundle.Value()), "downloaded");
    EXPECT_EQ(server.RequestCount(), 1u);
    // The cast keeps the bits of a negative version: -1183465204, for example, becomes 3111502092.
    EXPECT_TRUE(Engine::Caching::IsVersionCached(url, static_cast<std::uint32_t>(Media::GetAssetVersion("v7"))));
    const auto key = Media::GetAssetBundleInfos(url).first;
    EXPECT_EQ(Media::ASSET_BUNDLES().count(key), 1u);

    // Removing the key unloads and forgets the bundle and clears its cached versions: the next request
    // downloads again.
    Media::RemoveAssetBundleVersionName(key);
    // The test's pointer keeps the object alive, but its content has been unloaded, so holders of
    // the old bundle must request it again.
    EXPECT_TRUE(bundle.Value()->IsUnloaded());
    EXPECT_FALSE(Media::HasBundlePromise(key));
    EXPECT_FALSE(Engine::Caching::IsVersionCached(url, static_cast<std::uint32_t>(Media::GetAssetVersion("v7"))));
    const auto again = Media::GetAssetBundle(url);
    ASSERT_TRUE(Settle(again));
    ASSERT_TRUE(again.IsResolved()) << ErrorText(again.Error());
    EXPECT_EQ(server.RequestCount(), 2u);

    // A new run finds the version in the download cache and sends nothing.
    Media::ResetForTests();
    // Loaded bundles are forgotten on both the media and the engine side, while the download cache
    // is left as it is. The request count staying at 2 then shows that the cache answered.
    Engine::AssetBundle::ResetForTests();
    const auto cached = Media::DownloadAssetBundle(url, "v7");
    ASSERT_TRUE(Settle(cached));
    EXPECT_EQ(Note(cached.Value()), "downloaded");
    EXPECT_EQ(server.RequestCount(), 2u);

    // A failed chain answers every later request of that key in the run.
    server.Serve("/shop/gone/v1.bundle", Reply::Text("no", 404));
    const auto gone = Media::GetAssetBundle(server.Url("/shop/gone/v1.bundle"));
    EXPECT_EQ(Rejection(gone), "404 Not Found");
    // The error of "v1" is returned for "v2" because both share one key. The total of 3 is the two
    // earlier downloads plus a single request for this key.
    EXPECT_EQ(Rejection(Media::GetAssetBundle(server.Url("/shop/gone/v2.bundle"))), "404 Not Found");
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(MediaTest, JSONFilesFromTheLocalCopyElseDownloaded) {
    TestServer server;
    server.Serve("/cfg/promo/p1.json", Reply::Json(R"({"from":"web"})"));
    server.Serve("/cfg/promo/list.json", Reply::Json(R"([1,2])"));
    // Sent as plain text because the extra closing brace makes it invalid JSON.
    server.Serve("/cfg/promo/bad.json", Reply::Text("{\"a\":1}}"));
    const std::string base = server.Url("/cfg/promo/");
    // The server's port is not known beforehand, so the copy's folder is derived from the address
    // by skipping the three characters of "://", leaving host, port and path.
    const std::string host = base.substr(base.find("://") + 3);
    Write("medias/" + host + "local.json", R"([{"from":"copy"}])");

    const auto local = Media::GetJSONFile(base + "local.json");
    const auto downloaded = Media::GetJSONFile(base + "p1.json");
    ASSERT_TRUE(Settle(local));
    ASSERT_TRUE(Settle(downloaded));
    // The copy is an array, but the promise delivers the object inside it, the same shape as a
    // download gives.
    EXPECT_EQ(local.Value()->ToString(), R"({"from":"copy"})");
    EXPECT_EQ(downloaded.Value()->ToString(), R"({"from":"web"})");
    EXPECT_EQ(server.RequestCount(), 1u);

    // A list is valid JSON and is still refused, because the caller is promised an object.
    // Trailing text after an object is refused with the same message.
    EXPECT_EQ(Rejection(Media::DownloadJSONFileFromInternet(base + "list.json")), "Fail decode text to JSONObject format.");
    EXPECT_EQ(Rejection(Media::DownloadJSONFileFromInternet(base + "bad.json")), "Fail decode text to JSONObject format.");
    EXPECT_EQ(Rejection(Media::DownloadJSONFileFromInternet(base + "none.json")), "404 Not Found");
    EXPECT_EQ(Rejection(Media::GetJSONFile("no-address")), "Wrong url : no-address");
}

TEST_F(MediaTest, ThePoolDownloadsOneAtATimeAndGoesOnAfterAFailure) {
    TestServer server;
    server.Serve("/p/a.png", Reply::Text(PicturePng()));
    server.Serve("/p/broken.png", Reply::Text("not an image"));
    const auto missing = Media::DownloadInPool(server.Url("/p/missing.png"));
    const auto broken = Media::DownloadInPool(server.Url("/p/broken.png"));
    const auto picture = Media::DownloadInPool(server.Url("/p/a.png"));
    // The size covers the running download as well as the waiting ones.
    EXPECT_EQ(Media::DownloadPoolSize(), 3u);
    // Waiting for the last download is enough: the pool works in call order, so the two before it
    // have settled by then.
    ASSERT_TRUE(Settle(picture));

    ASSERT_TRUE(missing.IsRejected());
    // Rethrowing is how the stored exception's code can be read. An error of another type is not
    // caught here and fails the test.
    try {
        std::rethrow_exception(missing.Error());
    } catch (const Vorbex::Services::DevTools::Request::VorbexError& e) {
        EXPECT_EQ(static_cast<int>(e.Code), -1);
        EXPECT_STREQ(e.what(), "404 Not Found");
    }
    // This file was served successfully; the failure comes from decoding it as an image, and it
    // must free the pool just as a failed request does.
    EXPECT_TRUE(broken.IsRejected());
    ASSERT_TRUE(picture.IsResolved());
    EXPECT_EQ(picture.Value()->Texture()->Width(), 3);
    // Pool pictures have their pivot at the corner, unlike sprites from local copies, which use
    // the centre.
    EXPECT_EQ(picture.Value()->NormalizedPivot(), (Engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Media::DownloadPoolSize(), 0u);
    // One at a time, in call order.
    ASSERT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(server.Request(0).path, "/p/missing.png");
    EXPECT_EQ(server.Request(1).path, "/p/broken.png");
    EXPECT_EQ(server.Request(2).path, "/p/a.png");
}

TEST_F(MediaTest, AStalledPoolDownloadTimesOutAndFreesItsSlot) {
    // Set before the first download starts, so that the limit applies to all three.
    Engine::Settings::Set(Engine::WebOperation::kTimeoutSetting, "300");
    TestServer server;
    server.Serve("/p/stalled.png", Reply::Stalled());
    // This reply makes slow progress instead of hanging, and it has to end in the same timeout.
    server.Serve("/p/trickle.png", Reply::Trickle(std::chrono::milliseconds(200)));
    server.Serve("/p/a.png", Reply::Text(PicturePng()));
    const auto stalled = Media::DownloadInPool(server.Url("/p/stalled.png"));
    const auto trickle = Media::DownloadInPool(server.Url("/p/trickle.png"));
    const auto picture = Media::DownloadInPool(server.Url("/p/a.png"));
    ASSERT_TRUE(Settle(picture));

    // The list holds addresses of the promises, so the loop inspects the originals without copying
    // them.
    for (const auto* failed : {&stalled, &trickle}) {
        ASSERT_TRUE(failed->IsRejected());
        EXPECT_EQ(ErrorText(failed->Error()), "Request timeout");
    }
    // The third download succeeds just because each timed-out one gave up its place.
    EXPECT_TRUE(picture.IsResolved());
    EXPECT_EQ(Media::DownloadPoolSize(), 0u);
}

} // namespace
} // namespace BackendTests
