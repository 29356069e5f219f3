#include "foundation/net/FormFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Vorbex::Services::DevTools::Request::FormFile;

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

TEST(FormFileTest, AGivenMimeTypeIsKept) {
    FormFile file(std::nullopt, "shot.png", "application/x-gem");
    EXPECT_EQ(file.MimeType, "application/x-gem");
    EXPECT_FALSE(file.Bytes.has_value());
    EXPECT_FALSE(file.Path.has_value());
}

} // namespace
