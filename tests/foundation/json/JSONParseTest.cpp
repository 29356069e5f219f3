/*
 * Feeds texts to JSON::Parse and compares the written form of the result, or the error, with what
 * is expected. One table lists unusual input that is accepted, another lists input that is
 * refused, and each row runs as its own test. The remaining tests cover what a row cannot show
 * well: node kinds, the nesting limit, nodes that outlive their tree, and containers too long for
 * the parser to take in one go.
 */
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONHandle.h"
#include "foundation/json/JSONObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Vorbex::Libs::JSON;

namespace {

// Compact text of the parse result, or nullopt for no node.
std::optional<std::string> Reparse(std::string_view text) {
    const auto node = JSON::Parse(text);
    // Keeps "no node" apart from an empty container, which gives "{}" or "[]".
    if (!node) return std::nullopt;
    return node->ToString();
}

// One row of accepted input. An expected value of nullopt means that Parse returns no node, which
// is not the same as throwing.
struct LenientCase {
    const char* name;
    std::string input;
    std::optional<std::string> expected;
};

class JSONParseLenient : public testing::TestWithParam<LenientCase> {};

TEST_P(JSONParseLenient, GivesTheExpectedTree) {
    EXPECT_EQ(Reparse(GetParam().input), GetParam().expected) << GetParam().input;
}

// The rows fix the lenient rules. A value is stored when a comma or closer ends it, so {"a":1
// without a closer gives {}. Unquoted pieces lose the spaces between them, so [1 2] becomes 12.
// Text without a container gives no node. A whole text wrapped in quotes is unwrapped and parsed
// again, as often as needed.
const LenientCase kLenientCases[] = {
    {"Empty", "", std::nullopt},
    {"Spaces", "   \t ", std::nullopt},
    {"EmptyArray", "[]", "[]"},
    {"ObjectDropsEmptyTextNullAndEmptyKey", R"({"a":"","b":null,"":3,"c":1})", R"({"c":1})"},
    {"ArrayKeepsEmptyTextDropsNull", R"(["",null,1])", R"(["",1])"},
    {"BareWordsAndAnyCase", "{a:TRUE, b:Null, c:1.5e2, d:abc}", R"({"a":true,"c":150,"d":"abc"})"},
    {"RepeatedKeyFirstPlaceLastValue", R"({"a":1,"a":2,"b":3})", R"({"a":2,"b":3})"},
    {"RawLineFeedInQuotesDropped", "{\"a\":\"x\ny\"}", R"({"a":"xy"})"},
    {"UnicodeEscape", R"({"a":"\u0041"})", R"({"a":"A"})"},
    {"OtherEscapesKeepTheUnit", R"(["a\"b\\c\/d\q"])", R"(["a\"b\\c/dq"])"},
    {"ShortEscapes", R"(["\b\f\n\r\t"])", R"(["\b\f\n\r\t"])"},
    {"SurrogatePairIsOneCharacter", R"(["\uD83D\uDE00"])", "[\"\xF0\x9F\x98\x80\"]"},
    {"LoneSurrogateIsReplacement", R"(["\uD800x","\uDC00"])", "[\"\xEF\xBF\xBDx\",\"\xEF\xBF\xBD\"]"},
    {"Utf8PassesThrough", "[\"caf\xC3\xA9\"]", "[\"caf\xC3\xA9\"]"},
    {"MismatchedClosersAreFine", "{]", "{}"},
    {"ClosersOfEitherKind", R"({"a":[1}})", R"({"a":[1]})"},
    {"NoContainer", "a,b", std::nullopt},
    {"UnclosedGivesEmptyObject", R"({"a":1)", "{}"},
    {"BareNumber", "5", std::nullopt},
    {"BareWord", "abc", std::nullopt},
    {"TrailingTokenIgnored", "{} 7", "{}"},
    {"AdjacentUnquotedPiecesJoin", "[1 2]", "[12]"},
    {"AdjacentQuotedPiecesJoin", R"(["a""b"])", R"(["ab"])"},
    {"UnquotedKeyLosesSpaces", "{a b:1}", R"({"ab":1})"},
    {"BackslashOutsideQuotesDropsNextUnit", R"([\x1,2])", "[1,2]"},
    {"BackslashOutsideQuotesDropsWholeCharacter", "[\\\xC3\xA9" "1]", "[1]"},
    {"QuotedNumberStaysText", R"(["1",1])", R"(["1",1])"},
    {"SpecialNumbers", "[NaN,Infinity,-Infinity]", "[NaN,Infinity,-Infinity]"},
    {"OutOfRangeNumberIsText", "[1e400]", R"(["1e400"])"},
    {"ContainerUnderEmptyKeyIsDropped", R"({"a":1,{"b":2}})", R"({"a":1})"},
    {"NestedPretty", "{\n  \"a\" : [ 1, 2 ],\r\n  \"b\" : { \"c\" : \"d e\" }\n}", R"({"a":[1,2],"b":{"c":"d e"}})"},
    // A JSON text sent as a JSON string: its texts keep spaces, quotes and leading zeros.
    {"WrappedText", R"("{\"a\":1}")", R"({"a":1})"},
    {"WrappedTextKeepsTexts", R"("{\"a\":\"x y\",\"b\":\"007\",\"c\":\"say \\\"hi\\\"\"}")",
     R"({"a":"x y","b":"007","c":"say \"hi\""})"},
    {"WrappedTwice", R"("\"[\\\"a b\\\"]\"")", R"(["a b"])"},
    {"QuotesAroundUnescapedTextAreStripped", R"("{"a":1}")", R"({"a":1})"},
    {"WrappedPlainText", R"("abc")", std::nullopt},
};

// Names each test after its row, so a failure points at the case. The names must be unique and
// made of letters and digits, as Google Test rejects duplicates and other characters.
INSTANTIATE_TEST_SUITE_P(Cases, JSONParseLenient, testing::ValuesIn(kLenientCases),
                         [](const testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.name); });

TEST(JSONParse, NodeKindsOfTokens) {
    // Quotes decide the kind: "1" in quotes stays a string, while a bare word that is neither a
    // number nor a known literal also becomes a string.
    JSONHandle json = JSON::Parse(R"({"n":-1.25,"t":true,"f":FALSE,"s":"1","w":word})");
    EXPECT_TRUE(json["n"].IsNumber());
    EXPECT_EQ(json["n"].AsDouble(), -1.25);
    EXPECT_TRUE(json["t"].IsBoolean());
    EXPECT_TRUE(json["t"].AsBool());
    EXPECT_TRUE(json["f"].IsBoolean());
    EXPECT_FALSE(json["f"].AsBool());
    EXPECT_TRUE(json["s"].IsString());
    EXPECT_TRUE(json["w"].IsString());
    EXPECT_EQ(json["w"].Value(), "word");
}

TEST(JSONParse, KeepsNulUnitsAndControlCharacters) {
    JSONHandle json = JSON::Parse(R"(["a\u0000b\u001f"])");
    // The length is given because the literal contains a zero byte, where the plain constructor
    // would stop. The four bytes are a, 0, b and 0x1F.
    EXPECT_EQ(json[0].Value(), std::string("a\0b\x1f", 4));
}

// One row of refused input. The flag tells which error type must arrive: true for JSONFormatError,
// false for JSONParseError.
struct FailureCase {
    const char* name;
    std::string input;
    std::string message;
    bool formatError;
};

class JSONParseFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(JSONParseFailure, ThrowsWithItsMessage) {
    const auto& c = GetParam();
    try {
        JSON::Parse(c.input);
        // Reached only when nothing was thrown; it fails the test and leaves the function.
        FAIL() << "no error for " << c.input;
    } catch (const JSONFormatError& error) {
        EXPECT_TRUE(c.formatError) << error.what();
        EXPECT_EQ(error.what(), c.message);
    } catch (const JSONParseError& error) {
        EXPECT_FALSE(c.formatError) << error.what();
        EXPECT_EQ(error.what(), c.message);
    }
}

const FailureCase kFailureCases[] = {
    {"TooManyClosing", "{}}", "JSON Parse: Too many closing brackets", false},
    {"CloserFirst", "]", "JSON Parse: Too many closing brackets", false},
    {"EndsInsideQuotes", R"({"a)", "JSON Parse: Quotation marks seems to be messed up.", false},
    {"OddQuotes", R"(["a","b)", "JSON Parse: Quotation marks seems to be messed up.", false},
    {"BackslashLastInsideQuotes", R"(["abc\)", "JSON Parse: Backslash at the end of the text", false},
    {"BadHexDigits", R"(["\u00zz"])", "JSON Parse: Malformed \\u escape", true},
    {"CutOffHex", R"(["\u00)", "JSON Parse: Malformed \\u escape", true},
    {"BadLowSurrogate", R"(["\uD83D\uZZZZ"])", "JSON Parse: Malformed \\u escape", true},
    {"BadEscapeInWrappedText", R"("[\"\u12\"]")", "JSON Parse: Malformed \\u escape", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, JSONParseFailure, testing::ValuesIn(kFailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A hostile reply of deep brackets must fail cleanly, not exhaust the stack when the tree is
// written or released.
TEST(JSONParse, RefusesNestingBeyondTheLimit) {
    EXPECT_THROW(JSON::Parse(std::string(100000, '[')), JSONParseError);
    // One level over is the smallest depth refused. Together with the next test, which parses
    // exactly MaxDepth levels, this pins the limit.
    EXPECT_THROW(JSON::Parse(std::string(JSON::MaxDepth + 1, '{')), JSONParseError);
    try {
        JSON::Parse(std::string(JSON::MaxDepth + 1, '['));
    } catch (const JSONParseError& error) {
        EXPECT_STREQ(error.what(), "JSON Parse: Nesting is too deep");
    }
}

TEST(JSONParse, AcceptsNestingAtTheLimit) {
    const std::string text = std::string(JSON::MaxDepth, '[') + std::string(JSON::MaxDepth, ']');
    const auto node = JSON::Parse(text);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ToString(), text);
    // Runs the other form of ToString at full depth too, since it has to walk the same levels.
    EXPECT_FALSE(node->ToString(2).empty());
}

// Values read into one container are stored side by side; each must still live and change on its own.
TEST(JSONParse, ValuesOutliveTheirTreeAndChangeAlone) {
    // Declared outside the block so that these two nodes are still held after the tree has been
    // released.
    JSONNodePtr text;
    JSONNodePtr number;
    {
        const auto tree = JSON::Parse(R"({"a":"a long text that does not fit in place","b":2,"c":true,"d":[1,"x"]})");
        text = tree->Get("a");
        number = tree->Get("b");
        // Changes one element inside the nested array; the text checked next shows that its
        // neighbours keep their values.
        tree->Get("d")->Get(0)->SetAsDouble(5);
        EXPECT_EQ(tree->ToString(), R"({"a":"a long text that does not fit in place","b":2,"c":true,"d":[5,"x"]})");
        tree->Remove("a");
        EXPECT_EQ(text->Value(), "a long text that does not fit in place");
    }
    // The tree is gone by now, so this writes to a node that is kept alive by this pointer alone.
    number->SetAsDouble(3);
    EXPECT_EQ(number->ToString(), "3");
    EXPECT_EQ(text->ToString(), R"("a long text that does not fit in place")");

    // A long container is taken in several blocks; values of each outlive it, the rest go.
    std::string longText = "[";
    // Even positions hold texts and odd ones numbers, so both kinds are spread over the whole
    // length.
    for (int i = 0; i < 1000; ++i) longText += (i ? "," : "") + (i % 2 ? std::to_string(i) : "\"text number " + std::to_string(i) + "\"");
    std::vector<JSONNodePtr> held;
    {
        const auto tree = JSON::Parse(longText + "]");
        // Takes positions 0, 111, 222 and so on up to 999, ten nodes in all. As 111 is odd, they
        // alternate between text and number.
        for (int i = 0; i < 1000; i += 111) held.push_back(tree->Get(i));
    }
    for (size_t k = 0; k < held.size(); ++k) {
        const int i = static_cast<int>(k) * 111;
        EXPECT_EQ(held[k]->ToString(), i % 2 ? std::to_string(i) : "\"text number " + std::to_string(i) + "\"");
    }
}

TEST(JSONParse, LargeObjectKeepsOrderAndLastValues) {
    std::string text = "{";
    for (int i = 0; i < 2000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Gives every even key a second value. The comma left before the closing brace adds no entry,
    // so the count must stay at 2000.
    for (int i = 0; i < 2000; i += 2) text += "\"k" + std::to_string(i) + "\":-1,";
    text += "}";
    const auto object = std::dynamic_pointer_cast<JSONObject>(JSON::Parse(text));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->Count(), 2000);
    const auto keys = object->Keys();
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(keys[static_cast<size_t>(i)], "k" + std::to_string(i));
        // k0 was repeated and reads -1, while k1 was not and still reads 1; both keep their first
        // position.
        EXPECT_EQ(JSONHandle(object)[keys[static_cast<size_t>(i)]].AsInt(), i % 2 == 0 ? -1 : i);
    }
}

// Containers far longer than the parser takes at once: escaped texts and keys (pieced together
// apart from the input), nested containers, dropped nulls, and containers the text leaves open.
TEST(JSONParse, LongContainersKeepEveryElementInOrder) {
    std::string array = "[";
    std::string arrayOut = "[";
    std::string object = "{";
    std::string objectOut = "{";
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        const char* sep = i ? "," : "";
        // Rebuilt in every round because the first entry points into n, which lives for one round
        // only.
        const char* elements[] = {n.c_str(), "\"\\u0041", "{\"k\\u0041\":"};
        array += sep + std::string(elements[i % 3]) + (i % 3 == 1 ? n + "\"" : i % 3 == 2 ? n + "}" : "") + (i % 7 == 0 ? ",null" : "");
        arrayOut += sep + (i % 3 == 0 ? n : i % 3 == 1 ? "\"A" + n + "\"" : "{\"kA\":" + n + "}");
        object += sep + ("\"\\u0042" + n + "\":[" + n + "]");
        objectOut += sep + ("\"B" + n + "\":[" + n + "]");
    }
    EXPECT_EQ(Reparse(array + "]"), arrayOut + "]");
    EXPECT_EQ(Reparse(object + "}"), objectOut + "}");
    // Every key three times, in different batches: first place, last value.
    std::string repeated = "{";
    std::string repeatedOut = "{";
    // Key r5 is written with 5, 205 and 405. The last one wins, hence i + 400 in the expected
    // text, and the order stays that of the first 200 keys.
    for (int i = 0; i < 600; ++i) repeated += (i ? ",\"r" : "\"r") + std::to_string(i % 200) + "\":" + std::to_string(i);
    for (int i = 0; i < 200; ++i) repeatedOut += (i ? ",\"r" : "\"r") + std::to_string(i) + "\":" + std::to_string(i + 400);
    EXPECT_EQ(Reparse(repeated + "}"), repeatedOut + "}");
    // Left open: the innermost open container is returned as it is.
    EXPECT_EQ(Reparse("{\"a\":" + array + ","), arrayOut + "]");
}

} // namespace
