/*
 * Checks the text form of saved values in both directions, without touching any store.
 * ExpectText() covers the values that have one exact text and must read back equal; the later
 * tests take on floating-point precision, the looser inputs the reader accepts, and the texts it
 * has to refuse with DataSaveFormatError. Ring and Metal stand for the two kinds of caller-defined
 * type, a record that describes its own fields and an enum.
 */
#include "backend/save/DataSaveCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::Services::CustomUserData::DataSaveCodec;
using Vorbex::Services::CustomUserData::DataSaveField;
using Vorbex::Services::CustomUserData::DataSaveFormatError;

// The member defaults matter: a field that is absent or null in the text keeps them when a Ring is
// read.
struct Ring {
    std::string gem;
    std::int32_t size = 0;
    std::vector<float> weights;
    std::optional<std::string> engraving;
    // The codec finds the members of a record through this tuple. Its order is the order in which
    // they are written, and its names are the JSON keys, so renaming one orphans values already
    // saved.
    static constexpr auto DataSaveFields() {
        return std::make_tuple(DataSaveField<Ring, std::string>{"gem", &Ring::gem},
                               DataSaveField<Ring, std::int32_t>{"size", &Ring::size},
                               DataSaveField<Ring, std::vector<float>>{"weights", &Ring::weights},
                               DataSaveField<Ring, std::optional<std::string>>{"engraving", &Ring::engraving});
    }
    bool operator==(const Ring&) const = default;
};

// The gap between the values shows that the number is stored, not the position: Silver is written
// as 3, not 1.
enum class Metal : std::int32_t { Gold = 0, Silver = 3 };

// T is deduced from the value and then named for the read, so both directions use the same type.
// It needs operator==, and cannot serve NaN, which is unequal to itself.
template <class T>
void ExpectText(const T& value, const std::string& text) {
    EXPECT_EQ(DataSaveCodec::ToText(value), text);
    EXPECT_EQ(DataSaveCodec::FromText<T>(text), value) << text;
}

TEST(DataSaveCodecTest, TextsOfEachType) {
    ExpectText(5, "5");
    ExpectText(-2147483647 - 1, "-2147483648");
    ExpectText(std::int64_t{9007199254740993}, "9007199254740993"); // beyond a double's integers
    ExpectText(true, "true");
    ExpectText(false, "false");
    ExpectText(0.1f, "0.1");
    ExpectText(1.5, "1.5");
    // Quotes, backslashes and control characters are escaped, while characters beyond ASCII stay
    // as plain UTF-8.
    ExpectText(std::string("say \"hi\"\\\n\u00e9\U0001F48E"), "\"say \\\"hi\\\"\\\\\\n\u00e9\U0001F48E\"");
    ExpectText(std::string("\x01"), "\"\\u0001\"");
    ExpectText(std::vector<int>{1, 2, 3}, "[1,2,3]");
    ExpectText(std::vector<std::string>{}, "[]");
    ExpectText(std::vector<std::vector<bool>>{{true}, {}}, "[[true],[]]");
    ExpectText(std::optional<int>(), "null");
    ExpectText(std::optional<int>(4), "4");
    ExpectText(Metal::Silver, "3");
    ExpectText(Ring{"ruby", 7, {0.5f, 2.0f}, std::nullopt},
               R"({"gem":"ruby","size":7,"weights":[0.5,2],"engraving":null})");
    // A string literal can be written but is no type to read into, so only ToText() is checked.
    EXPECT_EQ(DataSaveCodec::ToText("plain"), "\"plain\"");
}

TEST(DataSaveCodecTest, FloatsReadBackExactly) {
    // The edges of the type: largest finite value, smallest subnormal, negative zero, and
    // 16777217, which a float already rounds to 16777216 before the codec sees it.
    const float floats[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, -0.0f, 16777217.0f, 123456.789f};
    for (const float value : floats) {
        const float back = DataSaveCodec::FromText<float>(DataSaveCodec::ToText(value));
        // -0.0f == 0.0f holds, so the equality below would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
        EXPECT_EQ(back, value) << DataSaveCodec::ToText(value);
    }
    const double doubles[] = {0.1, 1.0 / 3.0, 1e308, 5e-324, 2.0 / 3.0 * 1e20, -123.456};
    for (const double value : doubles)
        EXPECT_EQ(DataSaveCodec::FromText<double>(DataSaveCodec::ToText(value)), value) << DataSaveCodec::ToText(value);
    EXPECT_EQ(DataSaveCodec::ToText(1.0 / 3.0), "0.3333333333333333");

    // JSON has no number for infinity or NaN, so they travel as quoted words.
    EXPECT_EQ(DataSaveCodec::ToText(std::numeric_limits<double>::infinity()), "\"Infinity\"");
    EXPECT_EQ(DataSaveCodec::FromText<float>("\"-Infinity\""), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(DataSaveCodec::FromText<double>(DataSaveCodec::ToText(std::nan("")))));
}

TEST(DataSaveCodecTest, LenientWhereHarmless) {
    // Whole numbers in any JSON form read as integers; white space is allowed; unknown and null members of a
    // record keep its defaults.
    EXPECT_EQ(DataSaveCodec::FromText<int>("5.0"), 5);
    EXPECT_EQ(DataSaveCodec::FromText<int>("1e3"), 1000);
    EXPECT_EQ(DataSaveCodec::FromText<float>(" 7 "), 7.0f);
    EXPECT_EQ(DataSaveCodec::FromText<std::vector<int>>("[ 1 , 2 ]"), (std::vector<int>{1, 2}));
    const auto ring =
        DataSaveCodec::FromText<Ring>(R"({"extra":{"a":[1,{"b":null}]},"size":null,"gem":"opal","more":"x"})");
    // "size" was null and "weights" and "engraving" were absent, so these three keep their
    // defaults; the nested "extra" is skipped whole.
    EXPECT_EQ(ring, (Ring{"opal", 0, {}, std::nullopt}));
    EXPECT_EQ(DataSaveCodec::FromText<std::string>(R"("\u00e9\ud83d\udc8e\/")"), "\u00e9\U0001F48E/");
}

TEST(DataSaveCodecTest, TextsThatDoNotReadAsTheType) {
    // Takes the reader as a generic parameter because each lambda below has its own type and
    // result.
    const auto fails = [](auto read, const char* text) {
        EXPECT_THROW(read(text), DataSaveFormatError) << text;
    };
    const auto asInt = [](const char* t) { return DataSaveCodec::FromText<int>(t); };
    const auto asByte = [](const char* t) { return DataSaveCodec::FromText<std::uint8_t>(t); };
    const auto asBool = [](const char* t) { return DataSaveCodec::FromText<bool>(t); };
    const auto asFloat = [](const char* t) { return DataSaveCodec::FromText<float>(t); };
    const auto asText = [](const char* t) { return DataSaveCodec::FromText<std::string>(t); };
    const auto asList = [](const char* t) { return DataSaveCodec::FromText<std::vector<int>>(t); };
    const auto asRing = [](const char* t) { return DataSaveCodec::FromText<Ring>(t); };
    fails(asInt, "\"5\"");
    fails(asInt, "5.5");
    // One above the largest 32-bit integer: the reader refuses it instead of wrapping to a
    // negative number.
    fails(asInt, "2147483648");
    fails(asInt, "5 6");
    fails(asInt, "");
    fails(asByte, "-1");
    fails(asBool, "True");
    // A valid number, but beyond the float maximum of about 3.4e38; it must not turn into
    // infinity.
    fails(asFloat, "1e39");
    fails(asText, "abc");
    fails(asText, "\"open");
    // Half of a surrogate pair encodes no character, so it cannot become UTF-8.
    fails(asText, R"("\ud83d")");
    fails(asList, "[1,2");
    fails(asList, "{}");
    fails(asRing, R"({"size":"big"})");
    // "deep" is no field of Ring, so its value would merely be skipped, yet 600 nested arrays are
    // still refused: the depth limit holds for ignored members too.
    const std::string deep = R"({"deep":)" + std::string(600, '[') + std::string(600, ']') + "}";
    fails(asRing, deep.c_str());
}

} // namespace
} // namespace BackendTests
