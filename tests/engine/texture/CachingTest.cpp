/*
 * Stores byte strings in the on-disk cache under an address and a version, and checks what can be
 * loaded, listed and cleared afterwards. Each test points the persistent data path at its own
 * temporary folder, so the cache starts empty. Caching, Application and Settings keep static
 * state, which is reset on both sides of a test.
 */
#include "engine/settings/Application.h"
#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"
#include "engine/texture/Caching.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class CachingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Application::ResetForTests();
        Caching::ResetForTests();
        // Must come after the resets, since resetting the settings would drop the path again.
        Settings::Set("persistent-data-path", folder.Path().string());
    }
    void TearDown() override {
        Caching::ResetForTests();
        Application::ResetForTests();
        Settings::ResetForTests();
    }

    // Every file under the cache folder, relative to it.
    std::vector<std::string> CacheFiles() const {
        // The directory iterator throws when its folder does not exist, so the cache folder has to
        // be there even after everything was cleared.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Caching::CachePath()))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), Caching::CachePath()).string());
        // Directory iteration has no fixed order; sorting makes the list repeatable.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Outlives TearDown, because the fixture's members are destroyed only after it has run.
    Testing::TempFolder folder;
};

// Carries a query, which counts for the cache key but is left out of CachedName. The second
// address has none.
const char* const Ring = "https://cdn.example/a/medias/bundles/ring/01.assetbundle?v=2";
const char* const Necklace = "https://cdn.example/a/medias/bundles/necklace/07.assetbundle";

TEST_F(CachingTest, EntriesAreKeyedByAddressAndVersion) {
    EXPECT_TRUE(Caching::Ready());
    EXPECT_FALSE(Caching::IsVersionCached(Ring, 5));
    EXPECT_FALSE(Caching::Load(Ring, 5).has_value());

    Caching::Store(Ring, 5, Bytes("ring v5"));
    // The highest 32-bit version, which is -1 seen as unsigned; it must stay apart from version 5
    // of the same address.
    Caching::Store(Ring, 0xFFFFFFFFu, Bytes("ring v-1"));
    Caching::Store(Necklace, 5, Bytes("necklace v5"));

    EXPECT_TRUE(Caching::IsVersionCached(Ring, 5));
    EXPECT_FALSE(Caching::IsVersionCached(Ring, 6));
    // The same address without its query is a different entry.
    EXPECT_FALSE(Caching::IsVersionCached("https://cdn.example/a/medias/bundles/ring/01.assetbundle", 5));
    EXPECT_EQ(Caching::Load(Ring, 5), Bytes("ring v5"));
    EXPECT_EQ(Caching::Load(Ring, 0xFFFFFFFFu), Bytes("ring v-1"));
    EXPECT_EQ(Caching::Load(Necklace, 5), Bytes("necklace v5"));

    // Storing an existing address and version again replaces the bytes.
    Caching::Store(Ring, 5, Bytes("ring v5 again"));
    EXPECT_EQ(Caching::Load(Ring, 5), Bytes("ring v5 again"));

    // Entries survive a new run (statics reset, same folder).
    Caching::ResetForTests();
    // The settings are not reset here, so the data path still leads to the same folder and the
    // entry has to be found on disk.
    Application::ResetForTests();
    EXPECT_TRUE(Caching::IsVersionCached(Necklace, 5));
}

TEST_F(CachingTest, AddressesNeverBecomePaths) {
    const std::string hostile = "https://x/../../../../etc/passwd";
    Caching::Store(hostile, 1, Bytes("data"));
    Caching::Store("..", 2, Bytes("data"));
    EXPECT_TRUE(Caching::IsVersionCached(hostile, 1));
    // Two folders named by 64 hex digits, each holding the address and one version.
    const auto files = CacheFiles();
    // Two addresses with one version each give two "url" files and two data files. The version is
    // padded to eight digits in the file name.
    ASSERT_EQ(files.size(), 4u);
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const auto slash = file.find('/');
        // The first separator at index 64 means that the folder name is exactly 64 characters
        // long.
        ASSERT_EQ(slash, 64u);
        EXPECT_EQ(file.substr(0, slash).find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_TRUE(file.substr(slash + 1) == "url" || file.substr(slash + 1) == "00000001.data" ||
                    file.substr(slash + 1) == "00000002.data");
    }
    EXPECT_FALSE(Files::Exists(folder.Path() / "passwd"));
}

TEST_F(CachingTest, ClearsByNameOrEverything) {
    // The name drops the scheme, the query or fragment, and the bundle extension. A dot in the
    // host is no extension, as the third case shows.
    EXPECT_EQ(Caching::CachedName(Ring), "cdn.example/a/medias/bundles/ring/01");
    EXPECT_EQ(Caching::CachedName("https://host/picture?type=large"), "host/picture");
    EXPECT_EQ(Caching::CachedName("https://host.name/path/file"), "host.name/path/file");
    EXPECT_EQ(Caching::CachedName("local.bundle#frag"), "local");

    Caching::Store(Ring, 1, Bytes("r1"));
    Caching::Store(Ring, 2, Bytes("r2"));
    Caching::Store(Necklace, 1, Bytes("n1"));
    Caching::Store("https://cdn.example/a/medias/bundles/ringlet/01.assetbundle", 1, Bytes("l1"));

    // A folder's name clears every address below it, and only those.
    EXPECT_TRUE(Caching::ClearAllCachedVersions("cdn.example/a/medias/bundles/ring"));
    EXPECT_FALSE(Caching::IsVersionCached(Ring, 1));
    EXPECT_FALSE(Caching::IsVersionCached(Ring, 2));
    EXPECT_TRUE(Caching::IsVersionCached(Necklace, 1));
    EXPECT_TRUE(Caching::IsVersionCached("https://cdn.example/a/medias/bundles/ringlet/01.assetbundle", 1));

    EXPECT_TRUE(Caching::ClearAllCachedVersions(Caching::CachedName(Necklace)));
    EXPECT_FALSE(Caching::IsVersionCached(Necklace, 1));
    EXPECT_TRUE(Caching::ClearAllCachedVersions(""));

    EXPECT_TRUE(Caching::ClearCache());
    EXPECT_FALSE(Caching::IsVersionCached("https://cdn.example/a/medias/bundles/ringlet/01.assetbundle", 1));
    EXPECT_TRUE(CacheFiles().empty());
}

} // namespace
} // namespace Engine
