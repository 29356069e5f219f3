/*
 * Exercises the node types directly: how a tree is built, read, changed and compared, with the
 * parser used just to set up a few trees. The object tests share a fixture in which a node pointer
 * and a handle refer to the same object, so a change made through one shows through the other.
 * Values enter by Add or by a set through the handle, and the two routes treat empty keys and
 * empty texts differently. Reading a missing key gives a placeholder tied to its parent, and typed
 * reads and writes through it can store into that parent. Many tests compare the tree's final
 * text, which shows order, kinds and dropped entries together.
 */
#include "foundation/json/FromObject.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBinary.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONHandle.h"
#include "foundation/json/JSONLazyCreator.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONObjectClass.h"
#include "foundation/json/JSONString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vorbex::Libs::JSON;

namespace {

// Google Test builds a new fixture for each test, so every test starts from an empty object and
// nothing carries over.
class JSONObjectRules : public testing::Test {
protected:
    std::shared_ptr<JSONObject> object = std::make_shared<JSONObject>();
    // Must stay below object: members are initialised in declaration order, and this handle is
    // built from that pointer.
    JSONHandle o{object};
};

// Add filters what it is given. Nothing, a null node, a placeholder, an empty key, an empty text
// and empty binary data are all dropped without an error, so the count stays at 0.
TEST_F(JSONObjectRules, AddDropsNullLikeEmptyKeysAndEmptyTexts) {
    object->Add("null", nullptr);
    object->Add("jsonNull", std::make_shared<JSONNull>());
    object->Add("placeholder", o["missing"].Node());
    object->Add("", 1);
    object->Add("emptyText", "");
    object->Add("emptyBinary", std::make_shared<JSONBinary>(JSONBytes{}));
    object->Add(5);  // no key at all
    EXPECT_EQ(object->Count(), 0);

    // Emptiness counts only for texts and binary data. Empty containers, 0 and false are real
    // values and are kept.
    object->Add("obj", std::make_shared<JSONObject>());
    object->Add("arr", std::make_shared<JSONArray>());
    object->Add("model", std::make_shared<JSONObjectClass>());
    object->Add("zero", 0);
    object->Add("no", false);
    EXPECT_EQ(object->ToString(), R"({"obj":{},"arr":[],"model":{},"zero":0,"no":false})");
}

// A key set through the handle is looser than Add: the empty key and the empty text are both
// stored. Null-like values are still ignored, so setting null neither removes a key nor overwrites
// its value.
TEST_F(JSONObjectRules, KeySetStoresEmptyKeysAndTextsButIgnoresNullLikes) {
    o.Set("k", "");
    o.Set("", 3);
    EXPECT_EQ(object->ToString(), R"({"k":"","":3})");
    o.Set("k", "v");
    o.Set("k", nullptr);
    o.Set("k", std::make_shared<JSONNull>());
    o.Set("k", o["other"]);
    EXPECT_EQ(object->ToString(), R"({"k":"v","":3})");
}

// Replacing a value does not move its key to the end, whether it is done by Add or Set. Here "a"
// goes from 1 to 3 and is still written before "b".
TEST_F(JSONObjectRules, ReplacingKeepsThePlaceOfTheKey) {
    object->Add("a", 1);
    object->Add("b", 2);
    object->Add("a", 3);
    object->Set("b", 4);
    EXPECT_EQ(object->ToString(), R"({"a":3,"b":4})");
}

// An index counts entries in insertion order, so with a, b and c index 1 is b. Unlike an array, an
// object does not grow when an index beyond its end is set.
TEST_F(JSONObjectRules, IndexAccessAndRemoval) {
    object->Add("a", 1);
    object->Add("b", 2);
    object->Add("c", 3);
    EXPECT_EQ(o[1].AsInt(), 2);
    EXPECT_TRUE(o[3].IsAbsent());   // no placeholder for objects
    EXPECT_TRUE(o[-1].IsAbsent());
    o.Set(0, 10);
    o.Set(7, 11);        // out of range: ignored
    o.Set(1, nullptr);   // null-like: ignored
    EXPECT_EQ(object->ToString(), R"({"a":10,"b":2,"c":3})");

    EXPECT_EQ(JSONHandle(object->Remove("b")).AsInt(), 2);
    EXPECT_EQ(object->Remove("b"), nullptr);
    EXPECT_EQ(object->Remove(5), nullptr);
    // No entry equals 99, so an object gives back nullptr. An array returns the argument in the
    // same situation.
    EXPECT_EQ(object->Remove(std::make_shared<JSONNumber>(99.0)), nullptr);
    // A number node equals any number node of the same value.
    const auto probe = std::make_shared<JSONNumber>(3.0);
    // The match is by value, but the pointer returned is the argument, not the stored node for
    // "c". Callers that need the stored node must remove by key or index.
    EXPECT_EQ(object->Remove(probe), probe);
    EXPECT_EQ(object->Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(JSONHandle(object->Remove(0)).AsInt(), 10);
    EXPECT_EQ(object->Count(), 0);
}

TEST_F(JSONObjectRules, RemoveByNodeUsesTheEqualityOperator) {
    object->Add("t", "x");
    object->Add("n", 1);
    // A string node equals another string node of the same text.
    const auto probe = std::make_shared<JSONString>("x");
    EXPECT_EQ(object->Remove(probe), probe);
    EXPECT_FALSE(object->Has("t"));
}

// Covers key lookup, flag reads with a fallback, and storing a subtree as text instead of as a
// node.
TEST_F(JSONObjectRules, HasKeysGetBoolAndStringified) {
    object->Add("t", "true");
    object->Add("n", 0);
    auto inner = std::make_shared<JSONObject>();
    inner->Add("x", 1);
    // Stores the text of inner as a string value. That is why its quotes come out escaped in the
    // final text, while Value() gives them plain.
    object->AddStringified("s", inner);
    object->AddStringified("none", nullptr);
    EXPECT_TRUE(object->Has("t"));
    EXPECT_FALSE(object->Has("none"));
    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"t", "n", "s"}));
    EXPECT_TRUE(object->GetBool("t", false));
    EXPECT_TRUE(object->GetBool("n", false));  // a number node reads as a non-empty text
    // The second argument is the result for a key that is not there.
    EXPECT_TRUE(object->GetBool("missing", true));
    EXPECT_EQ(o["s"].Value(), R"({"x":1})");
    EXPECT_EQ(object->ToString(), R"({"t":"true","n":0,"s":"{\"x\":1}"})");
}

// Adding a key during a walk invalidates the walk. The first step, at "a", still adds "ax"; the
// walk then throws before "bx" can be added, which leaves three entries: a, b and ax.
TEST_F(JSONObjectRules, ChangingWhileWalkingFailsAndSnapshotsDoNot) {
    object->Add("a", 1);
    object->Add("b", 2);
    EXPECT_THROW(
        {
            for (const auto& entry : *object) object->Add(entry.first + "x", 1);
        },
        JSONEnumerationError);
    // Children gives a separate list, so it still holds three nodes after "a" is removed from the
    // object.
    const auto children = object->Children();
    object->Remove("a");
    EXPECT_EQ(children.size(), 3u);
    // Replacing values in place is fine while walking.
    for (const auto& entry : *object) object->Set(entry.first, 7);
    EXPECT_EQ(object->ToString(), R"({"b":7,"ax":7})");
}

// Each call returns the object itself so that calls can be chained. SafeAccumulate skips the null
// for "c" yet keeps the chain going, so "d" is still added.
TEST_F(JSONObjectRules, AccumulateChains) {
    const auto result = object->Accumulate("a", 1)->Accumulate("b", "x")->SafeAccumulate("c", nullptr)->SafeAccumulate("d", 2);
    EXPECT_EQ(result, object);
    EXPECT_EQ(object->ToString(), R"({"a":1,"b":"x","d":2})");
    // A value node adds nothing and has nothing to chain.
    EXPECT_EQ(std::make_shared<JSONString>("v")->Accumulate("a", 1), nullptr);
}

TEST_F(JSONObjectRules, NodesAreSharedNotCopied) {
    auto shared = std::make_shared<JSONObject>();
    auto other = std::make_shared<JSONArray>();
    object->Add("s", shared);
    other->Add(shared);
    // The change comes after both parents took the node, so seeing it in both texts proves that
    // they hold the same node.
    shared->Add("v", 1);
    EXPECT_EQ(object->ToString(), R"({"s":{"v":1}})");
    EXPECT_EQ(other->ToString(), R"([{"v":1}])");
}

// An array has no keys, so it reads an unusable index or a key as a request to append. Starting
// from one empty text, index 9, index -1 and key "any" append 1, 2 and 3 in turn, and only index 0
// replaces something.
TEST(JSONArrayRules, IndexersAddAndRemove) {
    auto array = std::make_shared<JSONArray>();
    JSONHandle a(array);
    array->Add("");           // empty texts are stored
    array->Add(nullptr);
    array->Add(std::make_shared<JSONNull>());
    a.Set(9, 1);              // out of range appends
    a.Set(-1, 2);
    a.Set(0, nullptr);        // ignored
    a.Set("any", 3);          // a key set appends
    a.Set(0, "first");
    EXPECT_EQ(array->ToString(), R"(["first",1,2,3])");

    // Out of range reads are placeholders that append when written through.
    EXPECT_TRUE(a[10] == nullptr);
    // The handle equals null but is not absent: it holds a placeholder node, which is what makes
    // the writes below possible.
    EXPECT_FALSE(a[10].IsAbsent());
    // The requested index 10 is not kept. The value lands at the end, here at index 4, with no gap
    // filled in.
    a[10].SetAsInt(4);
    a["k"].SetAsBool(true);
    EXPECT_EQ(array->ToString(), R"(["first",1,2,3,4,true])");

    EXPECT_EQ(JSONHandle(array->Remove(1)).AsInt(), 1);
    EXPECT_EQ(array->Remove(99), nullptr);
    const auto absent = std::make_shared<JSONString>("nope");
    EXPECT_EQ(array->Remove(absent), absent);  // returned even when nothing was removed
    EXPECT_EQ(array->Remove(std::make_shared<JSONString>("first"))->Value(), "first");
    EXPECT_EQ(array->ToString(), R"([2,3,4,true])");
}

// Texts and numbers are matched by value, whereas a flag is found only when the very same node is
// passed.
TEST(JSONArrayRules, ContainsUsesTheElementsEquals) {
    auto array = std::make_shared<JSONArray>();
    const auto flag = std::make_shared<JSONBool>(true);
    array->Add("x");
    array->Add(2);
    array->Add(flag);
    EXPECT_TRUE(array->Contains(std::make_shared<JSONString>("x")));
    EXPECT_TRUE(array->Contains(std::make_shared<JSONNumber>(2.0)));
    EXPECT_TRUE(array->Contains(flag));
    EXPECT_FALSE(array->Contains(std::make_shared<JSONBool>(true)));
    EXPECT_THROW(
        {
            for (const auto& element : *array) array->Add(element);
        },
        JSONEnumerationError);
}

// --- the placeholder ---------------------------------------------------------------------------

TEST_F(JSONObjectRules, ImplicitConversionsNeverStore) {
    // The To conversions, Value, AsString and the comparison with null only look. They give zero,
    // false or empty results and leave the object with no entries.
    EXPECT_EQ(o["n"].ToInt(), 0);
    EXPECT_EQ(o["n"].ToLong(), 0);
    EXPECT_EQ(o["n"].ToDouble(), 0.0);
    EXPECT_FALSE(o["n"].ToBool());
    EXPECT_EQ(o["n"].ToText(), std::nullopt);
    EXPECT_EQ(o["n"].Value(), "");
    EXPECT_EQ(o["n"].AsString(), "");
    EXPECT_TRUE(o["n"] == nullptr);
    EXPECT_EQ(object->Count(), 0);
}

// The typed As reads differ from the To conversions: on a placeholder they store the default they
// return. Code that merely wants to look at a key must not use them, or the key appears in the
// output.
TEST_F(JSONObjectRules, TypedReadsStoreTheDefault) {
    EXPECT_EQ(o["n"].AsInt(), 0);
    EXPECT_EQ(object->ToString(), R"({"n":0})");
    // The default travels up the chain: "y" needs a parent, so an object is created for "x" and
    // false is stored in it.
    EXPECT_FALSE(o["x"]["y"].AsBool());
    EXPECT_EQ(object->ToString(), R"({"n":0,"x":{"y":false}})");
    EXPECT_EQ(o["l"].AsLong(), 0);
    EXPECT_EQ(o["f"].AsFloat(), 0.0f);
    // The container returned is the one now stored in the tree, so the later Add on it shows up
    // under "list".
    const auto list = o["list"].AsArray();
    ASSERT_NE(list, nullptr);
    list->Add(1);
    o["obj"].AsObject()->Add("k", "v");
    EXPECT_EQ(object->ToString(), R"({"n":0,"x":{"y":false},"l":0,"f":0,"list":[1],"obj":{"k":"v"}})");
}

// The kind of access decides which container replaces the placeholder: a key makes an object, an
// index or a plain Add makes an array. Missing levels in between are created as well.
TEST_F(JSONObjectRules, WritesThroughPlaceholdersUseTheParentsAddRules) {
    o["a"].Set("b", 1);      // key set: a new object holding the entry
    o["c"].Set(0, "x");      // index set: a new array holding the value
    o["d"].Add("y");
    o["e"]["f"]["g"].SetAsDouble(1.5);
    // Same call as a key set on a real object, but a different outcome: "h" stays an empty object.
    o["h"].Set("i", "");     // the new object drops the empty text by Add
    o["j"].SetAsString("lost");  // a text set on a placeholder stores nothing
    EXPECT_EQ(object->ToString(), R"({"a":{"b":1},"c":["x"],"d":["y"],"e":{"f":{"g":1.5}},"h":{}})");
    // An object placeholder for the empty key writes nowhere.
    EXPECT_EQ(o[""].AsInt(), 0);
    EXPECT_FALSE(object->Has(""));
}

// A placeholder gives up its parent after its first write. Keeping one and writing again has no
// effect on the tree, so a later change needs a fresh lookup.
TEST_F(JSONObjectRules, PlaceholderWritesOnce) {
    const JSONHandle placeholder = o["k"];
    placeholder.SetAsInt(1);
    placeholder.SetAsInt(2);  // detached: nowhere to go
    // The placeholder does not turn into the stored node; it still reads as 0 although the object
    // now holds 1.
    EXPECT_EQ(placeholder.AsInt(), 0);
    EXPECT_EQ(object->ToString(), R"({"k":1})");
    // A placeholder outliving its tree keeps the tree alive and still writes into it.
    JSONHandle orphan = JSONHandle(JSON::Parse("{}"))["late"];
    orphan.SetAsBool(true);
}

// A placeholder compares equal to null and to a null node, but not to a real object. An absent
// handle holds no node at all.
TEST(JSONPlaceholder, EqualityAndAbsentHandles) {
    auto object = std::make_shared<JSONObject>();
    const JSONHandle p = JSONHandle(object)["x"];
    EXPECT_TRUE(p == nullptr);
    EXPECT_TRUE(p == JSONHandle(std::make_shared<JSONNull>()));
    EXPECT_TRUE(p == p);
    EXPECT_EQ(p->GetHashCode(), 0);
    EXPECT_FALSE(p == JSONHandle(std::make_shared<JSONObject>()));
    EXPECT_EQ(p.Tag(), JSONNODE_TYPE::None);

    const JSONHandle absent;
    EXPECT_TRUE(absent == nullptr);
    // Lookups on an absent handle give absent handles again, so a chain of any length needs no
    // checks between its steps.
    EXPECT_TRUE(absent["a"][3].IsAbsent());
    EXPECT_EQ(absent["a"].AsInt(), 0);
    // There is no parent to write to, so the set does nothing.
    absent.Set("a", 1);
    EXPECT_EQ(absent.ToString(), "");
}

// --- conversions ---------------------------------------------------------------------------

TEST(JSONConversions, TypedAccessorsOfEachKind) {
    const JSONHandle zero = 0;
    EXPECT_TRUE(zero.AsBool());  // a number node reads as its non-empty text
    EXPECT_TRUE(zero.ToBool());
    const JSONHandle flag = true;
    // The number is read from the text "true", which is not numeric, so the result is 0 and not 1.
    EXPECT_EQ(flag.AsInt(), 0);
    EXPECT_EQ(flag.Value(), "true");
    const JSONHandle null = std::make_shared<JSONNull>();
    EXPECT_EQ(null.ToText(), std::nullopt);
    EXPECT_EQ(null.Value(), "null");
    EXPECT_FALSE(null.AsBool());
    // Text that is not a number gives 0, and spaces around a valid one are ignored.
    EXPECT_EQ(std::make_shared<JSONNumber>("abc")->AsDouble(), 0);
    EXPECT_EQ(std::make_shared<JSONNumber>(" 2.5 ")->AsDouble(), 2.5);
    // A flag node built from text is true only for "true", in any case and with spaces allowed.
    // This is stricter than reading a flag from a string node, where "x" counts as true.
    EXPECT_FALSE(std::make_shared<JSONBool>("yes")->AsBool());
    EXPECT_TRUE(std::make_shared<JSONBool>(" TRUE ")->AsBool());

    const JSONHandle big = 2592000000.0;
    EXPECT_EQ(big.ToLong(), 2592000000LL);
    // The value is above 2147483647, so the 32-bit read stops at that limit instead of wrapping
    // round. The 64-bit read above keeps it exact.
    EXPECT_EQ(big.AsInt(), std::numeric_limits<int32_t>::max());
    // The fraction is cut off towards zero, so -2.7 gives -2, not -3.
    EXPECT_EQ(JSONHandle(-2.7).AsInt(), -2);
    EXPECT_EQ(JSONHandle(std::numeric_limits<double>::quiet_NaN()).AsLong(), 0);
    EXPECT_EQ(JSONHandle(-1e300).AsLong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(JSONHandle("12.5").AsDouble(), 12.5);
    EXPECT_EQ(JSONHandle("12.5").AsInt(), 12);
    EXPECT_EQ(JSONHandle("x").AsInt(), 0);

    const JSONHandle object = JSON::Parse(R"({"a":[1]})");
    EXPECT_EQ(object.ToText(), R"({"a":[1]})");
    // Asking for the wrong kind of container gives nullptr, without converting or replacing the
    // array.
    EXPECT_EQ(object["a"].AsObject(), nullptr);
    EXPECT_NE(object["a"].AsArray(), nullptr);
    EXPECT_EQ(object.AsInt(), 0);
    EXPECT_TRUE(object.AsBool());
}

TEST(JSONConversions, FlagsReadFromTexts) {
    const struct {
        const char* text;
        bool flag;
    } cases[] = {{"true", true}, {" False ", false}, {"TRUE", true}, {"", false}, {"x", true}, {"0", true}, {"false!", true}};
    // Only an empty text and "false" read as false, after trimming and ignoring case. So "0" is
    // true, and so is "false!", because the whole text has to match.
    for (const auto& c : cases) EXPECT_EQ(JSONHandle(c.text).AsBool(), c.flag) << '"' << c.text << '"';
}

// Setters keep the kind of the node. A string takes the text form of whatever is set, while number
// and flag nodes keep their old value when the text cannot be read as their kind.
TEST(JSONConversions, SettersWriteTheValueText) {
    auto text = std::make_shared<JSONString>("a");
    text->SetAsDouble(1e20);
    EXPECT_EQ(text->Value(), "1E+20");
    text->SetAsBool(false);
    EXPECT_EQ(text->Value(), "false");
    text->SetAsInt(7);
    EXPECT_EQ(text->AsInt(), 7);
    auto number = std::make_shared<JSONNumber>(1.0);
    number->SetValue("oops");
    EXPECT_EQ(number->AsDouble(), 1.0);
    number->SetValue("2.5");
    EXPECT_EQ(number->AsDouble(), 2.5);
    auto flag = std::make_shared<JSONBool>(true);
    flag->SetValue("nope");
    EXPECT_TRUE(flag->AsBool());
    flag->SetValue("FALSE");
    EXPECT_FALSE(flag->AsBool());
    auto null = std::make_shared<JSONNull>();
    // A null node ignores every write tried here and still prints as null.
    null->SetValue("x");
    null->SetAsBool(true);
    EXPECT_EQ(null->ToString(), "null");
}

// Binary data is written as two-digit upper-case hex groups joined by dashes.
TEST(JSONConversions, BinaryBytes) {
    const auto binary = std::make_shared<JSONBinary>(JSONBytes{0x0A, 0xFF, 0x00});
    EXPECT_EQ(binary->Value(), "0A-FF-00");
    EXPECT_EQ(binary->AsBytes(), (JSONBytes{0x0A, 0xFF, 0x00}));
    EXPECT_EQ(JSONHandle(binary).ToBytes(), (JSONBytes{0x0A, 0xFF, 0x00}));
    // Reading is more lenient than writing: one digit is enough for a group and lower case is
    // accepted, so "1-b" gives 01 and 0B.
    EXPECT_EQ(std::make_shared<JSONBinary>(std::string("1-b"))->Bytes(), (JSONBytes{0x01, 0x0B}));
    // Empty data gives an empty list, which differs from nullopt, the answer for text that is not
    // valid hex.
    EXPECT_EQ(std::make_shared<JSONBinary>(JSONBytes{})->AsBytes(), JSONBytes{});
    EXPECT_EQ(std::make_shared<JSONBinary>(std::string("hello"))->AsBytes(), std::nullopt);
    EXPECT_EQ(std::make_shared<JSONBinary>(std::string("0A--FF"))->AsBytes(), std::nullopt);
    EXPECT_EQ(JSONHandle("0A-FF").AsBytes(), std::nullopt);  // only binary nodes have bytes
    EXPECT_TRUE(JSONHandle(JSONBytes{1}).IsBinary());
}

// Chooses a node by the static type of the argument. Existing nodes pass through as the same
// pointer, a model gives its Data, and a type without a mapping gives nullptr instead of an error.
TEST(JSONConversions, FromObject) {
    const auto model = std::make_shared<JSONObjectClass>();
    model->Data->Add("m", 1);
    const auto node = std::make_shared<JSONArray>();
    EXPECT_EQ(FromObject(model), model->Data);
    EXPECT_EQ(FromObject(node), node);
    EXPECT_EQ(FromObject(std::shared_ptr<JSONObjectClass>()), nullptr);
    EXPECT_EQ(FromObject(int32_t{5})->ToString(), "5");
    EXPECT_EQ(FromObject(int64_t{2592000000})->ToString(), "2592000000");
    EXPECT_EQ(FromObject(1.5f)->ToString(), "1.5");
    EXPECT_EQ(FromObject(0.25)->ToString(), "0.25");
    EXPECT_EQ(FromObject(std::string("t"))->ToString(), "\"t\"");
    EXPECT_EQ(FromObject(true)->ToString(), "true");
    EXPECT_EQ(FromObject(std::optional<std::string>()), nullptr);
    EXPECT_EQ(FromObject(uint32_t{5}), nullptr);  // not a kind it knows
    EXPECT_EQ(FromObject(std::vector<int>{1}), nullptr);
}

// --- the equality operator -----------------------------------------------------------------

TEST(JSONEquality, AgainstNodesAndPlainValues) {
    const JSONHandle text = "ab";
    EXPECT_TRUE(text == "ab");
    EXPECT_TRUE(text == std::string("ab"));
    EXPECT_TRUE(text == JSONHandle("ab"));
    EXPECT_FALSE(text == "b");
    EXPECT_FALSE(text == nullptr);

    const JSONHandle number = 3;
    EXPECT_TRUE(number == 3);
    EXPECT_TRUE(number == 3.0f);
    EXPECT_TRUE(number == uint8_t{3});
    EXPECT_TRUE(number == JSONHandle(3));
    // Kinds are not mixed: the number 3 does not equal the text "3".
    EXPECT_FALSE(number == "3");
    // NaN follows the floating-point rule and is unequal even to itself.
    EXPECT_FALSE(JSONHandle(std::numeric_limits<double>::quiet_NaN()) == std::numeric_limits<double>::quiet_NaN());

    const JSONHandle flag = true;
    EXPECT_TRUE(flag == true);
    EXPECT_FALSE(flag == false);
    EXPECT_TRUE(flag == flag);
    EXPECT_FALSE(flag == JSONHandle(true));  // another flag node is another record

    EXPECT_TRUE(JSONHandle(std::make_shared<JSONNull>()) == JSONHandle(std::make_shared<JSONNull>()));
    const JSONHandle object = std::make_shared<JSONObject>();
    EXPECT_TRUE(object == object);
    EXPECT_FALSE(object == JSONHandle(std::make_shared<JSONObject>()));
    EXPECT_TRUE(object != nullptr);
    // Equal texts must give equal hash codes, or hashed lookups would miss them.
    EXPECT_EQ(JSONHandle("ab")->GetHashCode(), text->GetHashCode());
}

} // namespace
