/*
 * Writes registered types to XML and reads them back. The member list comes from the type
 * registry, which the fixture fills before each test and clears afterwards, so the serializer
 * knows a type only while it is registered. Text that can't be read gives a null result, whereas a
 * missing argument raises an error that names the parameter.
 */
#include "foundation/extensions/SerializeUtils.h"

#include "engine/registry/TypeRegistry.h"
#include "foundation/errors/ArgumentNullError.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace FoundationTests {
namespace {

using Vorbex::Tools::Class::SerializeUtils;

struct Shape {
    std::string Name;
};
struct Point : Shape {
    std::int32_t X = 0;
    double Ratio = 0.0;
    bool Visible = false;
    // The optional lets the tests tell a missing note from an empty one.
    std::optional<std::string> Note;
    std::int32_t hidden = 0;
};

template <class T, class M>
Engine::MemberInfo Field(const char* name, M T::*member, bool isPublic = true) {
    return Engine::FieldMember(name, member, isPublic);
}

class SerializeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root element in the expected XML is the last part of the registered name, so
        // "Tests.Shapes.Point" is written as Point.
        Engine::TypeRegistry::Register<Shape>("Tests.Shapes.Shape").Member(Field<Shape>("Name", &Shape::Name));
        Engine::TypeRegistry::Register<Point>("Tests.Shapes.Point")
            .Base<Shape>()
            .Member(Field<Point>("X", &Point::X))
            .Member(Field<Point>("Ratio", &Point::Ratio))
            .Member(Field<Point>("Visible", &Point::Visible))
            .Member(Field<Point>("Note", &Point::Note))
            .Member(Field<Point>("hidden", &Point::hidden, false));
    }
    void TearDown() override { Engine::TypeRegistry::ResetForTests(); }
};

TEST_F(SerializeUtilsTest, WritesTheMembersBaseFirstAndLeavesNullOut) {
    Point point;
    point.Name = "a<b & c";
    point.X = -3;
    point.Ratio = 0.1;
    point.Visible = true;
    // The member is registered as not public, so its value of 9 must not show up in the output.
    // Note is left out for another reason: it holds no value.
    point.hidden = 9;
    EXPECT_EQ(SerializeUtils::XmlSerialize(&point),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<Point xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <Name>a&lt;b &amp; c</Name>\n"
              "  <X>-3</X>\n"
              "  <Ratio>0.1</Ratio>\n"
              "  <Visible>true</Visible>\n"
              "</Point>");
}

TEST_F(SerializeUtilsTest, ReadsBackWhatItWrote) {
    auto point = std::make_shared<Point>();
    point->Name = "\"quoted\" <tag> & more";
    point->X = 2147483647;
    point->Ratio = 1e-300;
    // An empty string must come back as a present but empty value. If it were treated like null,
    // the element would be left out and the note would read back as missing.
    point->Note = "";
    const auto read = SerializeUtils::XmlDeserialize<Point>(SerializeUtils::XmlSerialize(point));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, point->Name);
    EXPECT_EQ(read->X, point->X);
    EXPECT_EQ(read->Ratio, point->Ratio);
    EXPECT_FALSE(read->Visible);
    EXPECT_EQ(read->Note, std::optional<std::string>(""));
}

TEST_F(SerializeUtilsTest, ReadsHandWrittenDocuments) {
    // Reading is lenient about layout: comments, extra attributes and unknown elements with their
    // children are skipped, and blanks around a number are ignored. The name joins its CDATA part
    // with the two character references, A and B, into "<raw>AB". The nil attribute makes the note
    // null although its prefix is never declared here.
    const auto read = SerializeUtils::XmlDeserialize<Point>(std::string(
        "<!-- saved --><Point a='1'>\n  <X> 12 </X><Unknown><Deep/></Unknown>"
        "<Name><![CDATA[<raw>]]>&#x41;&#66;</Name><Note xsi:nil=\"true\" /></Point>\n"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->X, 12);
    EXPECT_EQ(read->Name, "<raw>AB");
    EXPECT_EQ(read->Note, std::nullopt);
}

TEST_F(SerializeUtilsTest, TextsThatDoNotReadGiveNull) {
    // One bad value spoils the whole document: no partly filled object is returned. For example,
    // 99999999999 is well formed but exceeds the 32-bit maximum of 2147483647.
    for (const char* xml : {
             "",
             "<Point><X>1</X>",                 // not closed
             "<Point><X>1</Y></Point>",         // mismatched
             "<Shape><Name>a</Name></Shape>",   // another root element
             "<Point><X>one</X></Point>",       // not a number
             "<Point><X>99999999999</X></Point>", // out of range
             "<Point><Name>&bogus;</Name></Point>",
             "<Point></Point><Point></Point>",
             "<Point><X><Y>1</Y></X></Point>",  // an element where a value belongs
         }) {
        EXPECT_EQ(SerializeUtils::XmlDeserialize<Point>(std::string(xml)), nullptr) << xml;
    }
}

TEST_F(SerializeUtilsTest, NullArgumentsNameTheParameter) {
    try {
        // The error is caught by hand because its parameter name is checked too. FAIL covers the
        // case where nothing is thrown.
        SerializeUtils::XmlSerialize(std::shared_ptr<Point>());
        FAIL();
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "obj");
    }
    try {
        // No text at all is a caller's mistake and throws, unlike the empty string, which only
        // gives a null result.
        SerializeUtils::XmlDeserialize<Point>(std::nullopt);
        FAIL();
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "xml");
    }
}

} // namespace
} // namespace FoundationTests
