/*
 * These tests fill placeholders in text, first in strings and then from one file into another. A
 * map gives each key its value, a function may decide how a key is written in the text, and a log
 * line is expected for the placeholders as they are handled. The file form returns the filled text
 * and also writes it to the output path.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/settings/Files.h"
#include "foundation/templates/TemplateFile.h"
#include "foundation/templates/TemplateString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Dovix::Tools::Class::TemplateFile;
using Dovix::Tools::Class::TemplateString;

class Templates : public ::testing::Test {
protected:
    void SetUp() override { log = Engine::Log::CaptureForTests(); }
    void TearDown() override { Engine::Log::ResetForTests(); }
    std::shared_ptr<Engine::CaptureLogSink> log;
};

TEST_F(Templates, FillsEveryPlaceholderOfEachKey) {
    // A key with no value is filled with nothing, which is why the two dashes meet in "x--x".
    const TemplateString::Replacement values{{"name", "x"}, {"gone", std::nullopt}, {"absent", "y"}};
    EXPECT_EQ(TemplateString::replace("{{name}}-{{gone}}-{{name}}", values), "x--x");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "replacement string {{name}}"));
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "replacement string {{gone}}"));
    // A key the text does not hold is still announced.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "replacement string {{absent}}"));
    EXPECT_EQ(TemplateString::replace("plain", values), "plain");
}

// Values and keys are data: a "$" must not become a group reference, and key characters must not act as a
// pattern.
TEST_F(Templates, TakesValuesAndKeysLiterally) {
    // As a pattern "a.b" would also match {{axb}}, and "(x|y)+" would match {{x}}; both must stay
    // untouched. The password holds $1, $$ and $&, which a regex replacement would expand.
    const TemplateString::Replacement values{{"password", "p$1a$$b$&c\\1"}, {"a.b", "dot"}, {"(x|y)+", "alt"}};
    EXPECT_EQ(TemplateString::replace("pw={{password}} {{axb}} {{a.b}} {{x}} {{(x|y)+}}", values),
              "pw=p$1a$$b$&c\\1 {{axb}} dot {{x}} alt");
}

TEST_F(Templates, UsesTheGivenPlaceholderForm) {
    const TemplateString::Replacement values{{"HOST", "example.org"}, {"EMPTY", "never"}};
    // A key whose placeholder comes out empty has nothing to search for, so its value must not
    // appear in the result. The custom form also replaces the default one, leaving {{HOST}} as it
    // stands.
    const auto dollars = [](const std::string& key) { return key == "EMPTY" ? std::string() : "${" + key + "}"; };
    EXPECT_EQ(TemplateString::replace("url=${HOST}/{{HOST}}", values, dollars), "url=example.org/{{HOST}}");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "replacement string ${HOST}"));
}

TEST_F(Templates, FileIsFilledIntoTheOutputWithoutByteOrderMark) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("jewel-template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // Both streams close at the end of this block, so their content is on disk before the
        // replacement reads it.
        std::ofstream in(folder / "in.txt", std::ios::binary);
        in << "\xEF\xBB\xBF" << "app={{app}}\nversion={{version}}\n";
        std::ofstream old(folder / "out.txt", std::ios::binary);
        // The old content is longer than the new, so an output that was overwritten without being
        // truncated would keep a visible tail.
        old << "old content that is longer than the new one";
    }
    const TemplateString::Replacement values{{"app", "Jewel"}, {"version", "1.2"}};
    const std::string expected = "app=Jewel\nversion=1.2\n";
    EXPECT_EQ(TemplateFile::replace(folder / "in.txt", folder / "out.txt", values), expected);
    EXPECT_EQ(Engine::Files::ReadAllText(folder / "out.txt"), expected);

    // A missing input has to fail before the output is opened, otherwise an empty out2.txt would
    // be left behind.
    EXPECT_THROW(TemplateFile::replace(folder / "missing.txt", folder / "out2.txt", values), Engine::FileError);
    EXPECT_FALSE(std::filesystem::exists(folder / "out2.txt"));
    EXPECT_THROW(TemplateFile::replace(folder / "in.txt", folder / "no-such-folder" / "out.txt", values),
                 Engine::FileError);
    std::filesystem::remove_all(folder);
}

} // namespace
