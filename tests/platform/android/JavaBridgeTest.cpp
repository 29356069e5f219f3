/*
 * Checks the bridge through which C++ code reaches registered Java classes. The fixture registers
 * a small counter class with a factory and one static field, and the tests use it through
 * JavaObject and JavaClass handles. The bridge records each construction, class lookup, method
 * call and static field read, and reports refusals as exceptions with Java's own wording. Classes
 * and records are global, so every test starts and ends with a reset.
 */
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Android;
using Kind = JavaBridge::Record::Kind;

// Remembers its constructor arguments; "add" sums two ints, "name" gives them back as text, "nothing" returns void.
class Counter : public JavaStandIn {
public:
    explicit Counter(std::vector<JavaValue> args) : args_(std::move(args)) {}
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        // Needs two 32-bit integers; with fewer arguments, at throws std::out_of_range, which is
        // not a Java exception.
        if (method == "add") return JavaValue(*arguments.at(0).Get<std::int32_t>() + *arguments.at(1).Get<std::int32_t>());
        if (method == "name") return JavaValue(*args_.at(0).Get<std::string>());
        // An empty value stands for a void result.
        if (method == "nothing") return JavaValue();
        // The text reaches the caller unchanged, and the table of refusals below compares it word
        // for word.
        throw JavaException("java.lang.NoSuchMethodError: " + method);
    }

private:
    // Kept so that "name" can prove the constructor arguments arrived.
    std::vector<JavaValue> args_;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::ResetForTests();
        JavaClassStandIn standIn;
        // The factory runs for each JavaObject constructed by name, so every such object gets a
        // Counter of its own.
        standIn.construct = [](const std::vector<JavaValue>& args) { return std::make_shared<Counter>(args); };
        standIn.staticFields["LIMIT"] = JavaValue(std::int32_t{7});
        JavaBridge::RegisterClass("com.example.Counter", std::move(standIn));
    }
    void TearDown() override { JavaBridge::ResetForTests(); }
};

TEST_F(JavaBridgeTest, PlayerClassHoldsTheOneCurrentActivity) {
    const JavaClass player{std::string(JavaBridge::kPlayerClass)};
    const auto first = player.GetStatic<JavaObject>("currentActivity");
    const auto second = JavaClass(std::string(JavaBridge::kPlayerClass)).GetStatic<JavaObject>("currentActivity");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, JavaBridge::CurrentActivity());
    EXPECT_EQ(first.ClassName(), JavaBridge::kActivityClass);
    // Two handles and two field reads make the two counts. The direct CurrentActivity call above
    // adds to neither.
    EXPECT_EQ(JavaBridge::Count(Kind::Class, JavaBridge::kPlayerClass), 2u);
    EXPECT_EQ(JavaBridge::Count(Kind::StaticField, JavaBridge::kPlayerClass, "currentActivity"), 2u);
    // The engine's own activity is no object the game made.
    EXPECT_EQ(JavaBridge::Count(Kind::Object, JavaBridge::kActivityClass), 0u);
}

TEST_F(JavaBridgeTest, ObjectsAndCallsAreRecordedInOrderWithTheirArguments) {
    // The integer types are spelled out because values are stored and compared together with their
    // type.
    const JavaObject counter("com.example.Counter", "abc", std::int32_t{2});
    EXPECT_EQ(counter.Call<std::int32_t>("add", std::int32_t{3}, std::int32_t{4}), 7);
    EXPECT_EQ(counter.Call<std::string>("name"), "abc");
    counter.Call("nothing");
    EXPECT_EQ(JavaClass("com.example.Counter").GetStatic<std::int32_t>("LIMIT"), 7);

    const auto& records = JavaBridge::Records();
    // One construction, three method calls, and two records for the static field, since making the
    // class handle is recorded apart from reading the field. This is checked before the next
    // object is made, which would add a record.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].kind, Kind::Object);
    EXPECT_EQ(records[0].objectId, counter.Id());
    EXPECT_EQ(records[0].arguments, (std::vector<JavaValue>{"abc", std::int32_t{2}}));
    EXPECT_EQ(records[1].kind, Kind::Call);
    EXPECT_EQ(records[1].member, "add");
    EXPECT_EQ(records[1].arguments, (std::vector<JavaValue>{std::int32_t{3}, std::int32_t{4}}));
    EXPECT_EQ(records[3].member, "nothing");
    EXPECT_EQ(records[4].kind, Kind::Class);
    EXPECT_EQ(records[5].kind, Kind::StaticField);
    EXPECT_EQ(records[5].member, "LIMIT");

    // Each construction is a new object; copies of a handle share theirs.
    const JavaObject other("com.example.Counter", "x");
    const JavaObject copy = counter;
    EXPECT_FALSE(other == counter);
    EXPECT_EQ(copy, counter);
}

TEST_F(JavaBridgeTest, WhatJavaWouldRefuseThrows) {
    const JavaObject counter("com.example.Counter", "abc");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the shared
        // counter is handed to them as an argument.
        void (*act)(const JavaObject&);
        const char* message;
    };
    // An unknown class is refused both when constructing an object and when only making a handle.
    // In the wrong-type case the method itself succeeds, and the error names the type that came
    // back.
    const Case cases[] = {
        {"unknown class", [](const JavaObject&) { JavaObject("com.example.Missing"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"unknown class handle", [](const JavaObject&) { JavaClass("com.example.Missing"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"no such field", [](const JavaObject&) { JavaClass("com.example.Counter").GetStaticValue("MAX"); },
         "java.lang.NoSuchFieldError: com.example.Counter.MAX"},
        {"result of another type", [](const JavaObject& o) { o.Call<bool>("name"); },
         "java.lang.ClassCastException: com.example.Counter.name returned java.lang.String"},
        {"no constructor", [](const JavaObject&) { JavaObject(std::string(JavaBridge::kPlayerClass)); },
         "java.lang.NoSuchMethodError: no public constructor of com.jewelworkshop.engine.PlayerActivity"},
        {"unknown method", [](const JavaObject& o) { o.Call("missing"); }, "java.lang.NoSuchMethodError: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand so that the message can be compared too. The failure line is reached only
        // when the action throws nothing.
        try {
            c.act(counter);
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(JavaBridgeTest, AScriptedFailureHitsTheNextMatchingCallOnce) {
    // The failure is tied to a class and method name, so it can be set before the object exists.
    // The "add" call passes without using it up, the first "name" call fails, and the second works
    // again.
    JavaBridge::FailNextCall("com.example.Counter", "name", "java.lang.IllegalStateException: scripted");
    const JavaObject counter("com.example.Counter", "abc");
    EXPECT_EQ(counter.Call<std::int32_t>("add", std::int32_t{1}, std::int32_t{1}), 2);
    EXPECT_THROW(counter.Call<std::string>("name"), JavaException);
    EXPECT_EQ(counter.Call<std::string>("name"), "abc");
    // The failed call was still made.
    EXPECT_EQ(JavaBridge::Count(Kind::Call, "com.example.Counter", "name"), 2u);
}

} // namespace
