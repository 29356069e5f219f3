/*
 * Checks how FormFile fills its name, MIME type and bytes when built from raw bytes, a path or a
 * texture. The type is derived from the final name unless the caller passes one, and bytes stay
 * empty when there is nothing to read.
 */
#include "foundation/net/FormFile.h"

#include "engine/texture/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Vorbex::Services::DevTools::Request::FormFile;

// A name without a dot counts as its own extension, so "json" gives text/json. Case matters:
// "shot.PNG" gets no type.
TEST(FormFileTest, MimeTypeComesFromTheLastExtensionComparedExactly) {
    struct Case {
        const char* name;
        std::optional<std::string> mimeType;
    };
    const Case cases[] = {
        {"shot.png", "image/png"},   {"shot.PNG", std::nullopt}, {"data.backup.json", "text/json"},
        {"gems.assetbundle", "text"}, {"json", "text/json"},     {"notes.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFile file(std::vector<std::uint8_t>{1, 2}, c.name);
        EXPECT_EQ(file.MimeType, c.mimeType);
        EXPECT_EQ(file.Name, c.name);
    }
}

TEST(FormFileTest, FromAPathTheNameIsItsLastPieceAndAnUnreadableFileHasNoBytes) {
    const auto dir = std::filesystem::temp_directory_path() / ("jewel-formfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "gems.json").string();
    std::ofstream(path, std::ios::binary) << "[1]";

    FormFile named(path, std::nullopt);
    EXPECT_EQ(named.Path, path);
    EXPECT_EQ(named.Name, "gems.json");
    EXPECT_EQ(named.MimeType, "text/json");
    EXPECT_EQ(named.Bytes, (std::vector<std::uint8_t>{'[', '1', ']'}));

    // The given name replaces the one from the path before the type is chosen, so a .json file is
    // sent as image/png.
    FormFile renamed(path, std::string("upload.png"));
    EXPECT_EQ(renamed.Name, "upload.png");
    EXPECT_EQ(renamed.MimeType, "image/png");

    FormFile bare("no-slash.txt", std::nullopt);
    EXPECT_EQ(bare.Name, "no-slash.txt");
    EXPECT_FALSE(bare.Bytes.has_value());
    // A directory exists but cannot be read as a file, so it yields no bytes either.
    EXPECT_FALSE(FormFile::GetBytes(dir.string()).has_value());
    std::filesystem::remove_all(dir);
}

TEST(FormFileTest, FromATextureTheBytesArePng) {
    Engine::Texture2D texture(2, 2);
    FormFile file(texture, "shot.png");
    ASSERT_TRUE(file.Bytes.has_value());
    ASSERT_GE(file.Bytes->size(), 8u);
    // Bytes 1 and 2 of the PNG signature are the letters P and N.
    EXPECT_EQ((*file.Bytes)[1], 'P');
    EXPECT_EQ((*file.Bytes)[2], 'N');
    EXPECT_EQ(file.MimeType, "image/png");
}

TEST(FormFileTest, AGivenMimeTypeIsKept) {
    FormFile file(std::nullopt, "shot.png", "application/x-gem");
    EXPECT_EQ(file.MimeType, "application/x-gem");
    EXPECT_FALSE(file.Bytes.has_value());
    EXPECT_FALSE(file.Path.has_value());
}

} // namespace
