// Reading and writing registered members of live objects through their runtime class.

#include "devtools/inspector/IntrospectionExtensions.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/errors/OverflowError.h"
#include "tests/devtools/inspector/InspectorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace InspectorFixtures {
namespace {

using Engine::BindingFlags;
using IE = IntrospectionExtensions;

// Table-driven: a row performs one SetFieldValue call and states both the returned flag and what
// the object must hold afterwards. Refused writes (a private field, a property, an unknown name)
// return false instead of throwing; conversions that throw have their own test below.
TEST_F(InspectorTest, SetFieldValueWritesPublicFieldsConvertingPlainValues) {
    // set gets the object as Jewel&, while holds looks at it as Ring&. A write to a field of the
    // derived class, such as price, therefore works only when the member is looked up through the
    // runtime class.
    struct Case {
        const char* what;
        std::function<bool(Jewel&)> set;
        bool written;
        std::function<bool(const Ring&)> holds;
    };
    // The later rows pin the conversion rules. Text for an int32 may have blanks around it, and
    // text for a double may have a group separator, so "1,234.5" gives 1234.5. A double of 2.5
    // gives 2, where rounding halves up would give 3. The float 0.1f becomes "0.1", without the
    // extra digits that widening to double would show.
    const Case cases[] = {
        {"a field of the class", [](Jewel& r) { return IE::SetFieldValue(r, "price", 9.75); },
         true, [](const Ring& r) { return r.price == 9.75; }},
        {"a base class field through the derived object",
         [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "carats", 7); }, true,
         [](const Ring& r) { return r.carats == 7; }},
        {"a static field", [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "made", 3); },
         true, [](const Ring&) { return Jewel::made == 3; }},
        {"an optional int", [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "size", 12); },
         true, [](const Ring& r) { return r.size == 12; }},
        {"a private field", [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "hidden", 1); },
         false, [](const Ring& r) { return r.hidden_ == 9; }},
        {"a private base field", [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "secret", 1); },
         false, [](const Ring& r) { return r.secret_ == 5; }},
        {"a property", [](Jewel& r) { return IE::SetFieldValue<std::string>(r, "Label", "x"); },
         false, [](const Ring& r) { return r.cut == "oval"; }},
        {"no such field", [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "nothing", 1); },
         false, [](const Ring&) { return true; }},
        {"the text 12 into an int32",
         [](Jewel& r) { return IE::SetFieldValue<std::string>(r, "carats", " 12 "); }, true,
         [](const Ring& r) { return r.carats == 12; }},
        {"a text with a group separator into a double",
         [](Jewel& r) { return IE::SetFieldValue<std::string>(r, "price", "1,234.5"); }, true,
         [](const Ring& r) { return r.price == 1234.5; }},
        {"a half into an int32 goes to the even neighbour",
         [](Jewel& r) { return IE::SetFieldValue(r, "carats", 2.5); }, true,
         [](const Ring& r) { return r.carats == 2; }},
        {"a flag into a text", [](Jewel& r) { return IE::SetFieldValue(r, "cut", true); }, true,
         [](const Ring& r) { return r.cut == "True"; }},
        {"a float into a text", [](Jewel& r) { return IE::SetFieldValue(r, "cut", 0.1f); }, true,
         [](const Ring& r) { return r.cut == "0.1"; }},
        {"a flag text in any case",
         [](Jewel& r) { return IE::SetFieldValue<std::string>(r, "polished", "TRUE"); }, true,
         [](const Ring& r) { return r.polished; }},
        {"an int32 into an unsigned field",
         [](Jewel& r) { return IE::SetFieldValue<std::int32_t>(r, "stock", 40); }, true,
         [](const Ring& r) { return r.stock == 40u; }},
    };
    for (const auto& c : cases) {
        // A fresh ring per row keeps the writes apart. Jewel::made is static and outlives the
        // ring, but just one row looks at it.
        Ring ring;
        EXPECT_EQ(c.set(ring), c.written) << c.what;
        // This matters for refused rows too: it shows the old value still in place, such as 9 in
        // hidden_ and 5 in secret_.
        EXPECT_TRUE(c.holds(ring)) << c.what;
    }
}

// One ring takes all seven failing calls. Each must throw before anything is stored, so the four
// checks at the end cover them together.
TEST_F(InspectorTest, SetFieldValueFailsOnImpossibleConversionsAndLeavesTheField) {
    Ring ring;
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::string>(ring, "carats", "abc"), FormatError);
    // Text for an int32 must already be a whole number. The double 2.5 is rounded in the test
    // above, but the text "1.5" is a format error.
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::string>(ring, "carats", "1.5"), FormatError);
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::string>(ring, "polished", "yes"), FormatError);
    // An int32 ends at 2147483647, so the double is rejected instead of being clamped or wrapped.
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue(ring, "carats", 3000000000.0), OverflowError);
    // The digits are well formed, so this counts as an overflow and not as a format error.
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::string>(ring, "carats", "99999999999"), OverflowError);
    // Wrapping would turn -1 into 4294967295; the conversion throws instead.
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::int32_t>(ring, "stock", -1), OverflowError);
    // Not a plain type: the value is stored as it is, and an int is no finish.
    EXPECT_THROW(IntrospectionExtensions::SetFieldValue<std::int32_t>(ring, "finish", 1), InvalidCastError);
    // These are the values a new ring starts with.
    EXPECT_EQ(ring.carats, 1);
    EXPECT_EQ(ring.stock, 4u);
    EXPECT_FALSE(ring.polished);
    EXPECT_EQ(ring.finish, Finish::Matte);
}

TEST_F(InspectorTest, GetAllFieldsFollowsTheFlagsAndTheRegistryOrderMinusIgnoredNames) {
    Ring ring;
    // Differs from the initial 1, so the text checked below must come from this object.
    ring.carats = 3;
    Jewel& seenAsBase = ring; // the runtime class decides, not the static one
    // Without DeclaredOnly the result covers the bases as well: the ring's own fields come first,
    // then carats from the base. The two names in the last argument are left out without
    // disturbing the order of the rest.
    const auto all = IntrospectionExtensions::GetAllFields(
        seenAsBase, BindingFlags::Public | BindingFlags::NonPublic | BindingFlags::Instance, {"stock", "cut"});
    // The base's private field and the static one are not selected.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"price", "size", "polished", "finish", "engravings", "hidden",
                                                    "carats"}));
    EXPECT_EQ(all.back().ToString(), "Int32 carats = 3");
    EXPECT_FALSE(all[1].GetValue().has_value()); // an empty optional has no value
    // The type name describes the declared member, so it is there even though the optional is
    // empty.
    EXPECT_EQ(all[1]._type, "System.Nullable[System.Int32]");

    // Static without Instance leaves out all the per-object fields, and the static member of Jewel
    // is reached from a Ring.
    EXPECT_EQ(Names(IntrospectionExtensions::GetAllFields(ring, BindingFlags::Static | BindingFlags::Public, {})),
              (std::vector<std::string>{"made"}));
    // DeclaredOnly stops at Ring itself, and without Public just its one private field remains.
    EXPECT_EQ(Names(IntrospectionExtensions::GetAllFields(
                  ring, BindingFlags::DeclaredOnly | BindingFlags::NonPublic | BindingFlags::Instance, {})),
              (std::vector<std::string>{"hidden"}));
    // Whatever flag is passed, the public instance fields.
    EXPECT_EQ(Names(IntrospectionExtensions::GetPublicFields(ring, BindingFlags::NonPublic, {})),
              (std::vector<std::string>{"price", "size", "stock", "polished", "finish", "engravings", "carats",
                                        "cut"}));
}

TEST_F(InspectorTest, AThrowingGetterIsLoggedAndSkipped) {
    Ring ring;
    // Passing Static still yields Label, which the next test finds as a public instance property,
    // so the flag does not narrow the result.
    const auto properties = IntrospectionExtensions::GetPublicProperties(ring, BindingFlags::Static, {});
    EXPECT_EQ(Names(properties), (std::vector<std::string>{"Total", "Label"}));
    EXPECT_EQ(properties[1].ToString(), "String Label = oval 1");
    // The getter that throws costs its own entry and one error line; the two readable properties
    // are still returned.
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, "the setting is loose"));
}

TEST_F(InspectorTest, GetFieldWalksTheBasesAndGetFieldValueCastsStrictly) {
    Ring ring;
    // With DeclaredOnly a single class is searched at a time. GetField repeats the search up the
    // bases, which is how it reaches a private field of Jewel that GetAllFields does not select.
    const auto declaredPrivate = BindingFlags::DeclaredOnly | BindingFlags::NonPublic | BindingFlags::Instance;
    const Engine::MemberInfo* secret = IntrospectionExtensions::GetField(ring, "secret", declaredPrivate);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->declaringType, Engine::TypeRegistry::Find<Jewel>());
    // Label is a property, so the field lookup gives null even with Public added; the property
    // lookup on the next line finds it.
    EXPECT_EQ(IntrospectionExtensions::GetField(ring, "Label", declaredPrivate | BindingFlags::Public), nullptr);
    EXPECT_NE(IntrospectionExtensions::GetProperty(ring, "Label", IntrospectionExtensions::kPublicInstance), nullptr);

    // Reading reaches a private base field that SetFieldValue refuses to write.
    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<std::int32_t>(ring, "secret"), 5);
    // An unknown name gives the default value of the requested type and does not throw.
    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<std::int32_t>(ring, "missing"), 0);
    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<std::string>(ring, "missing"), "");
    EXPECT_EQ(IntrospectionExtensions::GetPropertyValue<double>(ring, "Total"), 2.5);
    // A try block is used so that the message can be compared as well. Reading does not convert:
    // an int32 requested as text throws, although writing would convert between the two.
    try {
        IntrospectionExtensions::GetFieldValue<std::string>(ring, "carats");
        ADD_FAILURE() << "an int32 read as a text";
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "Unable to cast a value of type \"System.Int32\" to \"System.String\".");
    }
}

TEST_F(InspectorTest, GetTypeFromStringCachesHitsAndMisses) {
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Workshop.Ring"), Engine::TypeRegistry::Find<Ring>());
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("System.String"), Engine::TypeRegistry::Find<std::string>());
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString(""), nullptr);
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString(std::nullopt), nullptr);

    // Asking before the registration is what puts the miss in the cache; with the two steps
    // swapped the last check would find the type.
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Workshop.Brooch"), nullptr);
    struct Brooch {};
    Engine::TypeRegistry::Register<Brooch>("Workshop.Brooch");
    // Known now, but the miss is kept.
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Workshop.Brooch"), nullptr);
}

TEST_F(InspectorTest, GetTypeFromStringFromTwoThreadsAtOnce) {
    const std::vector<std::string> names{"Workshop.Ring", "Workshop.Jewel", "Workshop.Missing", "System.Int32"};
    // The expected answers come straight from the registry before the threads start, with null for
    // a name it does not know.
    std::vector<const Engine::TypeInfo*> expected;
    for (const auto& name : names) expected.push_back(Engine::TypeRegistry::Find(name));
    // Each thread writes its own element and the test reads them after the joins, so no lock is
    // needed.
    bool agreed[2] = {true, true};
    auto ask = [&](int thread) {
        for (int round = 0; round < 500; ++round) {
            // The threads stay one name apart: in round 0 the first asks for index 0 and the
            // second for index 1, in round 3 they ask for 3 and 0. Both therefore run through hits
            // and misses while the cache is still being filled.
            const std::size_t i = static_cast<std::size_t>(round + thread) % names.size();
            if (IntrospectionExtensions::GetTypeFromString(names[i]) != expected[i]) agreed[thread] = false;
        }
    };
    std::thread first(ask, 0);
    std::thread second(ask, 1);
    first.join();
    second.join();
    EXPECT_TRUE(agreed[0]);
    EXPECT_TRUE(agreed[1]);
}

TEST_F(InspectorTest, IsListOnlyForConstructedListTypes) {
    // ListOf gives the constructed type, whose full name carries the element type in brackets.
    // IsList accepts this one and rejects the other registered types below.
    const Engine::TypeInfo& texts = Engine::TypeRegistry::ListOf<std::string>();
    EXPECT_EQ(texts.FullName(), "System.Collections.Generic.List[System.String]");
    EXPECT_TRUE(IntrospectionExtensions::IsList(&texts));
    // The field's type is the same constructed type.
    EXPECT_EQ(Engine::TypeRegistry::Find<Ring>()->FindMember(Engine::MemberKind::Field, "engravings",
                                                              IntrospectionExtensions::kPublicInstance)
                  ->typeName,
              texts.FullName());
    EXPECT_FALSE(IntrospectionExtensions::IsList(Engine::TypeRegistry::Find<Engravings>()));
    EXPECT_FALSE(IntrospectionExtensions::IsList(Engine::TypeRegistry::Find<Ring>()));
    // Null is valid input and simply is not a list.
    EXPECT_FALSE(IntrospectionExtensions::IsList(nullptr));
}

} // namespace
} // namespace InspectorFixtures
