/*
 * Checks the file helpers on a real temporary folder: whole-file writes and reads, errors,
 * deletion, listing, and the two ways of keeping a relative path inside a base folder. Inside
 * works on the path text alone, whereas ResolvedInside also follows links on disk. Failed reads
 * and writes throw FileError, while refused paths come back as an empty optional.
 */
#include "engine/settings/Files.h"
#include "tests/engine/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
};

TEST_F(FilesTest, AtomicWritesReplaceWholeFilesAndLeaveNoTemporaries) {
    const auto file = folder / "save.json";
    Files::WriteAllTextAtomic(file, "first version, longer than the second");
    // Shorter than the first text, so a write that failed to drop the old content would leave its
    // tail behind.
    Files::WriteAllTextAtomic(file, "second");
    EXPECT_EQ(Files::ReadAllText(file), "second");

    // Zero bytes, a line feed and a carriage return would show up a write that stops early or
    // converts line ends.
    const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x0A, 0x0D, 0x00};
    Files::WriteAllBytesAtomic(folder / "blob.bin", bytes);
    EXPECT_EQ(Files::ReadAllBytes(folder / "blob.bin"), bytes);
    Files::WriteAllTextAtomic(folder / "empty", "");
    EXPECT_EQ(Files::ReadAllText(folder / "empty"), "");

    // The files were written as save, blob, empty, so the listing is sorted by path. An exact
    // match also proves that no temporary file remains.
    EXPECT_EQ(Files::List(folder.Path()),
              (std::vector<std::filesystem::path>{folder / "blob.bin", folder / "empty", folder / "save.json"}));
}

TEST_F(FilesTest, FailuresNameTheFile) {
    const auto missing = folder / "missing.json";
    // The message matters here, so the exception is caught by hand; FAIL ends the test if nothing
    // was thrown.
    try {
        Files::ReadAllText(missing);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(Files::ReadAllBytes(folder.Path()), FileError);
    // The write does not create a missing parent folder but fails.
    EXPECT_THROW(Files::WriteAllTextAtomic(folder / "no-folder" / "x", "x"), FileError);
    EXPECT_TRUE(Files::List(folder.Path()).empty()); // no temporary left behind
    std::ofstream(folder / "file") << "x";
    // "file" is a regular file, so no folder can be made beneath it.
    EXPECT_THROW(Files::CreateDirectories(folder / "file" / "sub"), FileError);
}

TEST_F(FilesTest, ExistsDeleteAndDirectories) {
    Files::CreateDirectories(folder / "a" / "b");
    Files::WriteAllTextAtomic(folder / "a" / "b" / "c.txt", "c");
    EXPECT_TRUE(Files::DirectoryExists(folder / "a" / "b"));
    EXPECT_TRUE(Files::Exists(folder / "a" / "b" / "c.txt"));
    EXPECT_FALSE(Files::Exists(folder / "a" / "b")); // a folder is no file
    EXPECT_FALSE(Files::Delete(folder / "a" / "b")); // and is not deleted as one
    EXPECT_TRUE(Files::Delete(folder / "a" / "b" / "c.txt"));
    // Deleting what is already gone reports false and does not throw.
    EXPECT_FALSE(Files::Delete(folder / "a" / "b" / "c.txt"));
    Files::WriteAllTextAtomic(folder / "a" / "b" / "d.txt", "d");
    // The folder still holds b and d.txt, so the deletion has to be recursive. Listing the
    // vanished folder then gives nothing instead of an error.
    EXPECT_TRUE(Files::DeleteDirectory(folder / "a"));
    EXPECT_FALSE(Files::DirectoryExists(folder / "a"));
    EXPECT_TRUE(Files::List(folder / "a").empty());
}

TEST_F(FilesTest, InsideKeepsDataPathsInTheirFolder) {
    const std::filesystem::path base = "/base";
    struct Case {
        const char* relative;
        const char* expected; // null: refused
    };
    // Dots are worked out before the check, so "a/../b.json" stays inside as "b.json", while
    // "a/../../outside" climbs one level above the base. An absolute path needs refusing in its
    // own right, because joining it with std::filesystem would replace the base altogether.
    const Case cases[] = {
        {"medias/a.json", "/base/medias/a.json"},
        {"a/../b.json", "/base/b.json"},
        {"./c", "/base/c"},
        {"../outside", nullptr},
        {"a/../../outside", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto result = Files::Inside(base, c.relative);
        if (c.expected)
            EXPECT_EQ(result, std::filesystem::path(c.expected)) << c.relative;
        else
            EXPECT_EQ(result, std::nullopt) << c.relative;
    }
}

TEST_F(FilesTest, ResolvedInsideFollowsLinksAndRefusesWhatLeavesTheFolder) {
    const auto media = folder / "media";
    std::filesystem::create_directories(media / "real");
    // The name begins with "media" as well, so comparing paths as plain strings would wrongly
    // count this folder as inside.
    std::filesystem::create_directories(folder / "media-other");
    std::filesystem::create_directory_symlink(folder / "media-other", media / "sibling");
    std::filesystem::create_directory_symlink(media / "real", media / "alias");
    std::filesystem::create_directory_symlink("/", media / "root");
    std::ofstream(media / "real" / "a.json") << "[]";

    // A link whose target stays inside is allowed, and the result names the target. The expected
    // side is made canonical too, since the temporary folder's own path may contain links.
    EXPECT_EQ(Files::ResolvedInside(media, "alias/a.json"),
              std::filesystem::canonical(media / "real" / "a.json"));
    // Not there yet: the existing part is resolved, the rest kept.
    EXPECT_EQ(Files::ResolvedInside(media, "real/new/b.json"),
              std::filesystem::canonical(media / "real") / "new" / "b.json");
    // "alias/.." and "." both end at the media folder itself, which is refused too: the result has
    // to lie below it.
    for (const char* relative : {"sibling/x.json", "root/etc/passwd", "../media-other/x.json", "alias/..", "."})
        EXPECT_EQ(Files::ResolvedInside(media, relative), std::nullopt) << relative;
}

} // namespace
} // namespace Engine
