// The field record: the slot each kind of value goes to, typed reads and its text.

#include "devtools/inspector/ClassFieldsData.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/InvalidCastError.h"
#include "tests/devtools/inspector/InspectorFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace InspectorFixtures {
namespace {

using Engine::TypeRegistry;

// Builds field records from a name, a value and a registered type, and checks where the value is
// kept and how it reads back. The declared type, not the value's own, picks the slot; a value that
// doesn't fit its slot throws while the record is built. Typed reads then have three outcomes: the
// value when the types match or the object can be cast, a cast error when related types don't fit,
// and a logged error with a default when they are unrelated. Types come from the registry that the
// fixture fills before each test.
TEST_F(InspectorTest, EachKindOfValueHasItsSlot) {
    const auto gem = Engine::GameObject::Create("Gem")->AddComponent<Gem>();
    // Engine objects are stored through a reference to their base class, so the record is given
    // that type and not a Ref to Gem.
    const Engine::Ref<Engine::Object> object(gem);
    const std::vector<std::string> engravings{"A", "B"};
    struct Case {
        const char* what;
        const Engine::TypeInfo* type;
        std::any value;
        std::function<bool(const ClassFieldsData&)> inSlot;
        std::string text;
    };
    // The numbers are chosen to overflow a narrower slot: 1 << 40 needs more than 32 bits, and
    // 4000000000 is above the int32 limit of 2147483647. The text shows the part of the type name
    // after its last dot, which for System.Collections.Generic.List[System.String] leaves
    // "String]". An enumeration prints as its number, so Glossy gives 1.
    const Case cases[] = {
        {"int32", TypeRegistry::Find<std::int32_t>(), std::int32_t{-7},
         [](const ClassFieldsData& d) { return d._int == -7; }, "Int32 v = -7"},
        {"float", TypeRegistry::Find<float>(), 0.5f, [](const ClassFieldsData& d) { return d._float == 0.5f; },
         "Single v = 0.5"},
        {"double", TypeRegistry::Find<double>(), 1.25, [](const ClassFieldsData& d) { return d._double == 1.25; },
         "Double v = 1.25"},
        {"int64", TypeRegistry::Find<std::int64_t>(), std::int64_t{1} << 40,
         [](const ClassFieldsData& d) { return d._long == std::int64_t{1} << 40; }, "Int64 v = 1099511627776"},
        {"uint32", TypeRegistry::Find<std::uint32_t>(), std::uint32_t{4000000000u},
         [](const ClassFieldsData& d) { return d._uint == 4000000000u; }, "UInt32 v = 4000000000"},
        {"text", TypeRegistry::Find<std::string>(), std::string("ring"),
         [](const ClassFieldsData& d) { return d._string == "ring"; }, "String v = ring"},
        {"no text", TypeRegistry::Find<std::string>(), std::any(),
         [](const ClassFieldsData& d) { return !d._string; }, "String v = null"},
        {"bool", TypeRegistry::Find<bool>(), true, [](const ClassFieldsData& d) { return d._bool; },
         "Boolean v = True"},
        {"list", &TypeRegistry::ListOf<std::string>(), engravings,
         [](const ClassFieldsData& d) { return d._otherTypes.has_value(); },
         "String] v = System.Collections.Generic.List[System.String]"},
        {"engine object", TypeRegistry::Find<Gem>(), object,
         [&](const ClassFieldsData& d) { return d._plexaObject == object; }, "Gem v = " + gem->ToString()},
        {"vector2", TypeRegistry::Find<Engine::Vector2>(), Engine::Vector2(1.5f, 2.0f),
         [](const ClassFieldsData& d) { return d._vector2 == Engine::Vector2(1.5f, 2.0f); }, "Vector2 v = (1.5, 2)"},
        {"vector3", TypeRegistry::Find<Engine::Vector3>(), Engine::Vector3(1.0f, 2.0f, 3.0f),
         [](const ClassFieldsData& d) { return d._vector3 == Engine::Vector3(1.0f, 2.0f, 3.0f); },
         "Vector3 v = (1, 2, 3)"},
        {"enumeration", TypeRegistry::Find<Finish>(), Finish::Glossy,
         [](const ClassFieldsData& d) { return std::any_cast<Finish>(d._enum) == Finish::Glossy; }, "Finish v = 1"},
        {"another class", TypeRegistry::Find<Ring>(), std::make_shared<Ring>(),
         [](const ClassFieldsData& d) { return d._otherTypes.has_value(); }, "Ring v = Workshop.Ring"},
    };
    for (const auto& c : cases) {
        const ClassFieldsData data("v", c.value, c.type);
        EXPECT_EQ(data.type(), c.type) << c.what;
        EXPECT_TRUE(c.inSlot(data)) << c.what;
        // The value must come back as the same C++ type that went in. For "no text" that means an
        // empty any, not an empty string.
        EXPECT_EQ(data.GetValue().type(), c.value.type()) << c.what;
        EXPECT_EQ(data.ToString(), c.text) << c.what;
    }

    // A type no one knows uses the other slot.
    ClassFieldsData unknown;
    unknown._type = "Workshop.Unknown";
    unknown.SetValue(std::int32_t{3});
    // The value is an int32, yet the int slot stays at zero: an unknown type name decides, even
    // when the value would fit elsewhere.
    EXPECT_EQ(unknown._int, 0);
    EXPECT_EQ(std::any_cast<std::int32_t>(unknown._otherTypes), 3);
    // The record has no name, which leaves two spaces in a row before the equals sign.
    EXPECT_EQ(unknown.ToString(), "Unknown  = 3");
}

TEST_F(InspectorTest, AValueOfTheWrongKindFailsWithACastError) {
    const auto gem = Engine::GameObject::Create("Gem")->AddComponent<Gem>();
    struct Case {
        const char* what;
        const Engine::TypeInfo* type;
        std::any value;
    };
    // Nothing is converted on the way in. The double 1.0 is not narrowed to a float, and the
    // number 1 is refused as a Finish although Glossy has that value. An empty value is accepted
    // for a string but not for a bool.
    const Case cases[] = {
        {"a text as an int32", TypeRegistry::Find<std::int32_t>(), std::string("1")},
        {"a double as a float", TypeRegistry::Find<float>(), 1.0},
        {"nothing as a bool", TypeRegistry::Find<bool>(), std::any()},
        {"a number as an engine object", TypeRegistry::Find<Gem>(), std::int32_t{1}},
        {"a number as an enumeration", TypeRegistry::Find<Finish>(), std::int32_t{1}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ClassFieldsData("v", c.value, c.type), InvalidCastError) << c.what;
    }
}

TEST_F(InspectorTest, GetValueOfABaseOrDerivedTypeCastsTheObject) {
    const auto ruby = Engine::GameObject::Create("Ruby")->AddComponent<Ruby>();
    const auto gem = Engine::GameObject::Create("Gem")->AddComponent<Gem>();
    // The field is declared as a Gem but holds a Ruby. The reads below depend on the object
    // itself, so asking for the derived type succeeds.
    const ClassFieldsData holdsRuby("gem", Engine::Ref<Engine::Object>(ruby), TypeRegistry::Find<Gem>());
    EXPECT_EQ(holdsRuby.GetValue<Engine::Ref<Gem>>(), ruby);  // the stored type
    EXPECT_EQ(holdsRuby.GetValue<Engine::Ref<Ruby>>(), ruby); // derives from it
    const ClassFieldsData storedAsRuby("gem", Engine::Ref<Engine::Object>(ruby), TypeRegistry::Find<Ruby>());
    EXPECT_EQ(storedAsRuby.GetValue<Engine::Ref<Gem>>(), ruby); // a base of it
    const ClassFieldsData holdsGem("gem", Engine::Ref<Engine::Object>(gem), TypeRegistry::Find<Gem>());
    // Gem and Ruby are related, so a failed cast throws here; the logged default is kept for types
    // with no relation.
    EXPECT_THROW(holdsGem.GetValue<Engine::Ref<Ruby>>(), InvalidCastError); // a Gem is no Ruby
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
}

TEST_F(InspectorTest, GetValueOfAnUnrelatedTypeLogsAndGivesTheDefault) {
    const ClassFieldsData carats("carats", std::int32_t{3}, TypeRegistry::Find<std::int32_t>());
    EXPECT_EQ(carats.GetValue<std::int32_t>(), 3);
    // The result is the default of the requested type, an empty string, and the read does not
    // throw.
    EXPECT_EQ(carats.GetValue<std::string>(), "");
    const auto line = log->Last();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, Engine::LogType::Error);
    EXPECT_EQ(line->tag, "shop");
    EXPECT_EQ(line->message, "Data is of type \"System.Int32\" and the requested type is \"System.String\"... "
                             "returning default(System.Int32)");
    // Numbers aren't converted between types either: the stored 3 read as a double gives 0.0, not
    // 3.0.
    EXPECT_EQ(carats.GetValue<double>(), 0.0);
    // One error for the string read and one for the double; the matching int32 read logged
    // nothing.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 2u);
}

} // namespace
} // namespace InspectorFixtures
