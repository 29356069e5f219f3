/*
 * Checks that templates build game objects by name: a builder is registered under a path, and each
 * Instantiate call makes a new object and hands it to that builder. The fixture empties both the
 * template registry and the frame loop, since objects and builders would otherwise carry over to
 * the next test.
 */
#include "engine/scene/Templates.h"

#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Engine::Templates;

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        Templates::ResetForTests();
        SceneTests::Journal().clear();
    }
    void TearDown() override {
        Templates::ResetForTests();
        Engine::FrameLoop::ResetForTests();
    }
};

TEST_F(TemplatesTest, InstantiatesAFreshObjectPerCallNamedAfterTheLastPathPart) {
    Templates::Register("UI/Loading", [](Engine::GameObject& object) {
        object.AddComponent<SceneTests::Probe>("loading", false);
    });
    auto first = Templates::Instantiate("UI/Loading");
    auto second = Templates::Instantiate("UI/Loading");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Loading");
    EXPECT_NE(first->GetComponent<SceneTests::Probe>(), nullptr);
    // Two live objects now share the name "Loading", and the lookup gives the one created first.
    EXPECT_EQ(Engine::GameObject::Find("Loading"), first);
}

TEST_F(TemplatesTest, AnEmptyOrUnknownNameIsNoTemplate) {
    Templates::Register("", [](Engine::GameObject&) {});
    EXPECT_FALSE(Templates::Has(""));
    EXPECT_EQ(Templates::Instantiate(""), nullptr);
    EXPECT_EQ(Templates::Instantiate("Nothing"), nullptr);
    // A failed Instantiate must not leave a bare object behind in the scene.
    EXPECT_EQ(Engine::GameObject::Find("Nothing"), nullptr);
}

TEST_F(TemplatesTest, RegisteringANameAgainReplacesItsBuilder) {
    Templates::Register("Pop", [](Engine::GameObject& object) { object.SetTag("old"); });
    Templates::Register("Pop", [](Engine::GameObject& object) { object.SetTag("new"); });
    // Only the later builder may decide the tag; an added builder that ran first would go unseen
    // here, because "new" overwrites "old".
    EXPECT_EQ(Templates::Instantiate("Pop")->Tag(), "new");
}

} // namespace
