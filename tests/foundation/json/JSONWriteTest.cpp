/*
 * Pins the exact text that JSON nodes and numbers are written as, and what the reader makes of
 * such text. The node tests build small trees in memory and compare whole strings, so a changed
 * space, key order or escape fails them. The number tests run tables through ToText and Read. The
 * last fixture repeats a few number checks while the process locale uses a decimal comma, then
 * puts the locale back, because it is global state that later tests in the same process would
 * inherit.
 */
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBinary.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONHandle.h"
#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Vorbex::Libs::JSON;

namespace {

// Builds a new tree on each call, so a test can set inline_ on its nodes without changing what
// another test sees. The expected texts rely on keys being written in the order they are added
// here.
std::shared_ptr<JSONObject> Sample() {
    auto object = std::make_shared<JSONObject>();
    object->Add("a", 1);
    auto list = std::make_shared<JSONArray>();
    list->Add(true);
    list->Add("x");
    object->Add("b", list);
    return object;
}

TEST(JSONWrite, CompactAndIndented) {
    const auto object = Sample();
    EXPECT_EQ(object->ToString(), R"({"a":1,"b":[true,"x"]})");
    // The indented form puts spaces around the colon and the compact form does not.
    EXPECT_EQ(object->ToString(2), "{\n  \"a\" : 1,\n  \"b\" : [\n    true,\n    \"x\"\n  ]\n}");
    // Even an empty object breaks the line between its braces when indented.
    EXPECT_EQ(std::make_shared<JSONObject>()->ToString(2), "{\n}");
    EXPECT_EQ(std::make_shared<JSONArray>()->ToString(), "[]");
}

TEST(JSONWrite, InlineContainerIsCompactInsideIndentedText) {
    const auto object = Sample();
    // The cast needs Sample to keep a JSONArray under "b". The flag on a node wins over the indent
    // asked for: here only the list collapses, and once the outer object is flagged the whole tree
    // does.
    std::static_pointer_cast<JSONArray>(object->Get("b"))->inline_ = true;
    EXPECT_EQ(object->ToString(2), "{\n  \"a\" : 1,\n  \"b\" : [true,\"x\"]\n}");
    object->inline_ = true;
    EXPECT_EQ(object->ToString(2), R"({"a":1,"b":[true,"x"]})");
}

TEST(JSONWrite, WriteToStringBuilderAppendsAtTheCallersIndent) {
    std::string text = "x=";
    // 4 is the indent the caller is already at and 1 is the step per level. Keys therefore start
    // at 4 + 1 = 5 spaces, list items at 6, and the closing brace returns to 4. The opening brace
    // gets no indent because it continues the caller's line.
    Sample()->WriteToStringBuilder(text, 4, 1, JSON_TEXTMODE::Indent);
    EXPECT_EQ(text, "x={\n     \"a\" : 1,\n     \"b\" : [\n      true,\n      \"x\"\n     ]\n    }");
}

TEST(JSONWrite, ValueKinds) {
    const auto text = std::make_shared<JSONString>("ab");
    EXPECT_EQ(text->ToString(), "\"ab\"");
    EXPECT_EQ(text->Value(), "ab");
    EXPECT_EQ(std::make_shared<JSONString>()->ToString(), "\"\"");
    EXPECT_EQ(std::make_shared<JSONNull>()->ToString(), "null");
    EXPECT_EQ(std::make_shared<JSONLazyCreator>(nullptr, "k")->ToString(), "null");
    EXPECT_EQ(std::make_shared<JSONBool>(false)->ToString(), "false");
    // Binary is written bare, so it reads back as a string node.
    auto array = std::make_shared<JSONArray>();
    array->Add(std::make_shared<JSONBinary>(JSONBytes{0x0A, 0xFF}));
    EXPECT_EQ(array->ToString(), "[0A-FF]");
    JSONHandle back = JSON::Parse(array->ToString());
    EXPECT_TRUE(back[0].IsString());
    EXPECT_EQ(back[0].Value(), "0A-FF");
}

TEST(JSONWrite, EscapesQuotesBackslashesAndEveryControlUnit) {
    // The lengths 9 and 3 are given by hand because the second literal holds a zero byte, where
    // construction from a plain C string would stop.
    const std::string raw = std::string("q\"b\\\b\t\n\f\r", 9) + std::string("\x01\x1f\0", 3) + "\x7f\xC3\xA9/";
    const auto node = std::make_shared<JSONString>(raw);
    EXPECT_EQ(node->ToString(), "\"q\\\"b\\\\\\b\\t\\n\\f\\r\\u0001\\u001F\\u0000\x7f\xC3\xA9/\"");
    // And the reader gives the same text back.
    JSONHandle back = JSON::Parse("[" + node->ToString() + "]");
    EXPECT_EQ(back[0].Value(), raw);
}

TEST(JSONWrite, KeysAreEscaped) {
    auto object = std::make_shared<JSONObject>();
    object->Set("a\"\n", 1);
    EXPECT_EQ(object->ToString(), R"({"a\"\n":1})");
}

struct NumberText {
    double value;
    const char* text;
};

// Rounding to 15 digits comes before the choice of form. 99999999999999.98 rounds to
// 100000000000000, which has 15 digits and stays plain, while 999999999999999.9 rounds up to 16
// digits and becomes 1E+15. On the small side 0.0001 is still plain and 0.00001 is 1E-05, with at
// least two exponent digits.
TEST(JSONNumberFormatTest, WritesFifteenSignificantDigitsAndTheExponentForm) {
    const NumberText cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {100, "100"},
        {-42, "-42"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {-1.125, "-1.125"},
        {123.456, "123.456"},
        {0.0002, "0.0002"},
        {0.00019999999999999998, "0.0002"},
        {12345678901234.5, "12345678901234.5"},
        {99999999999999.98, "100000000000000"},
        {0.1234567890123456, "0.123456789012346"},
        {2592000000.0, "2592000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {999999999999999.9, "1E+15"},
        {1e20, "1E+20"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {-1.25e-10, "-1.25E-10"},
        {0.000123456789012345678, "0.000123456789012346"},
        {DBL_MAX, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONNumberFormat::ToText(c.value), c.text) << c.text;
}

// An empty value means that Read must refuse the text.
struct TextNumber {
    const char* text;
    std::optional<double> value;
};

// Commas after the first digit and before the point are dropped, so "1,,2" is 12, but ",1" and
// "1.5," are refused. Overflow is refused and underflow gives 0. The 15-digit text of DBL_MAX lies
// slightly above DBL_MAX and must still read as DBL_MAX, while one more in its last digit is
// refused.
TEST(JSONNumberFormatTest, ReadsTheCultureIndependentForm) {
    const TextNumber cases[] = {
        {"42", 42},
        {" \t42\n ", 42},
        {"-7", -7},
        {"+1.5", 1.5},
        {"1,000.5", 1000.5},
        {"1,,2", 12},
        {",1", std::nullopt},
        {"1.", 1},
        {".5", 0.5},
        {".", std::nullopt},
        {"1e5", 1e5},
        {"1E+05", 1e5},
        {"2.5e-3", 0.0025},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5e2", 1500},
        {"1.5,", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", 0},
        {"1.79769313486232E+308", DBL_MAX},
        {"-1.79769313486232E+308", -DBL_MAX},
        {"1.79769313486233E+308", std::nullopt},
        {"0.1000000000000000055511151231257827", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONNumberFormat::Read(c.text), c.value) << '"' << c.text << '"';
    // NaN does not equal itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(*JSONNumberFormat::Read("NaN")));
    EXPECT_EQ(JSONNumberFormat::Read(" Infinity "), std::numeric_limits<double>::infinity());
    EXPECT_EQ(JSONNumberFormat::Read("-Infinity"), -std::numeric_limits<double>::infinity());
}

// Compares texts and not values, because 15 digits cannot hold every double: 1e15 + 2 is written
// as 1E+15 and reads back as 1e15.
TEST(JSONNumberFormatTest, WrittenNumbersReadBackToTheSameText) {
    const double values[] = {0.1, 1.0 / 7.0, 6.02214076e23, 1e-7, 123.456, -98765.4321, 4.35, 1e15 + 2, DBL_MAX, -DBL_MAX, 5e-324, DBL_MIN};
    for (const double value : values) {
        const std::string text = JSONNumberFormat::ToText(value);
        EXPECT_EQ(JSONNumberFormat::ToText(*JSONNumberFormat::Read(text)), text);
    }
}

// A device set to a language with a decimal comma must read and write the same texts.
class JSONUnderDecimalCommaLocale : public testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler noLeakChecks;  // the C library keeps a locale path for the process
#endif
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
            if (std::setlocale(LC_ALL, name) != nullptr) return Check(name);
        // The machine has no such locale installed: build one next to the test.
        dir_ = std::filesystem::temp_directory_path() / ("jewel-json-locale-" + std::to_string(getpid()));
        const auto& dir = dir_;
        std::filesystem::create_directories(dir);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can return a non-zero status for warnings and still have written the locale,
        // so an existing output directory counts as success too.
        if (std::system(command.c_str()) == 0 || std::filesystem::exists(dir / "de_DE.UTF-8")) {
            // Must be set before the next setlocale call, which looks for the new locale there.
            setenv("LOCPATH", dir.c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return Check("de_DE.UTF-8");
        }
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // Sets the C++ global locale as well, then proves that the comma is in force. Without that
    // check the tests could pass under a locale that changes nothing.
    void Check(const char* name) {
        std::locale::global(std::locale(name));
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // Stays empty unless a locale had to be built, which is how TearDown knows whether there is a
    // directory to remove.
    std::filesystem::path dir_;
};

TEST_F(JSONUnderDecimalCommaLocale, NumbersKeepTheDecimalPoint) {
    EXPECT_EQ(JSONNumberFormat::ToText(0.1), "0.1");
    EXPECT_EQ(JSONNumberFormat::ToText(1e20), "1E+20");
    EXPECT_EQ(JSONNumberFormat::ToText(0.00001), "1E-05");
    EXPECT_EQ(JSONNumberFormat::ToText(100), "100");
    JSONHandle parsed = JSON::Parse("[1.5]");
    EXPECT_EQ(parsed[0].AsDouble(), 1.5);
    // The comma is still a group separator here, although this locale would read the text as one
    // and a half.
    EXPECT_EQ(JSONNumberFormat::Read("1,5"), 15);
}

} // namespace
