/*
 * Checks the transform helpers by value: build a small hierarchy, call one helper, then compare
 * world and local values or the order of results. Sibling order matters in the child tests, and it
 * follows the order in which Child() attaches objects. The random test relies on the global engine
 * generator, which it seeds twice to replay the same numbers.
 */
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenetools/TransformUtils.h"
#include "tests/foundation/scenetools/SceneToolsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorbex::Tools::Extensions::RESCALE_MODE;
using Vorbex::Tools::Extensions::TransformUtils;
using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

// Shares one helper for building hierarchies and otherwise uses the base fixture as it is.
class TransformUtilsTest : public SceneToolsTests::SceneToolsFixture {
protected:
    // Attaches under the parent and returns the child, so calls can be chained to go deeper.
    static Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
        auto child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        return child;
    }
};

TEST_F(TransformUtilsTest, NanKeepsTheComponent) {
    Transform& t = *GameObject::Create("t")->GetTransform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    // Keep is a NaN, recognised per component: (1, 2, 3) becomes (1, 5, 3). It cannot be found
    // with ==, since NaN is unequal to itself.
    TransformUtils::SetPosition(t, TransformUtils::Keep, 5.0f, TransformUtils::Keep);
    EXPECT_EQ(t.Position(), Vector3(1.0f, 5.0f, 3.0f));
    // Components left out count as Keep, so this changes x alone. Without a parent, local and
    // world positions are the same.
    TransformUtils::SetLocalPosition(t, 7.0f);
    EXPECT_EQ(t.LocalPosition(), Vector3(7.0f, 5.0f, 3.0f));

    TransformUtils::SetScaleY(t, 2.0f);
    EXPECT_EQ(t.LocalScale(), Vector3(1.0f, 2.0f, 1.0f));
    TransformUtils::SetScaleZ(*t.GetGameObject(), 4.0f);
    EXPECT_EQ(t.LocalScale(), Vector3(1.0f, 2.0f, 4.0f));

    TransformUtils::SetRotation(t, TransformUtils::Keep, 90.0f, TransformUtils::Keep);
    const Vector3 euler = t.EulerAngles();
    // Compared with a tolerance because the angles pass through a rotation and come back with
    // rounding errors.
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(TransformUtilsTest, ResetAndApplyFromWorkInWorldSpace) {
    auto parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    auto child = Child(parent, "child");
    child->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    // Position is reset in world space: under a parent at x = 10 the local x has to become -10.
    // Scale is reset locally, to 1.
    TransformUtils::Reset(*child->GetTransform());
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(0.0f));
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(-10.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(1.0f));

    auto other = GameObject::Create("other");
    TransformUtils::ApplyFrom(*other->GetTransform(), *parent->GetTransform());
    EXPECT_EQ(other->GetTransform()->Position(), Vector3(10.0f, 0.0f, 0.0f));
    // The angle is in degrees, and the vector need not have unit length.
    EXPECT_NEAR(TransformUtils::ToAngle({0.0f, 2.0f}), 90.0f, 1e-4f);
}

TEST_F(TransformUtilsTest, ForAllChildrenVisitsEachChildOnceEvenWhenTheyGo) {
    auto root = GameObject::Create("root");
    for (const char* name : {"a", "b", "c"}) Child(root, name);
    auto elsewhere = GameObject::Create("elsewhere");
    std::vector<std::string> visited;
    // The callback removes every child it is given, by destroying or reparenting it. An index walk
    // over the live list would skip b: once a is gone, b sits at index 0 while the walk moves on
    // to index 1.
    TransformUtils::ForAllChildren(*root, [&](Transform& child) {
        visited.push_back(child.GetGameObject()->Name());
        if (child.GetGameObject()->Name() == "b") {
            child.SetParent(elsewhere->GetTransform());
        } else {
            Engine::Object::DestroyImmediate(Ref<GameObject>(child.GetGameObject()));
        }
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(elsewhere->GetTransform()->ChildCount(), 1u);
}

TEST_F(TransformUtilsTest, ChildSearchesAndTheirOrder) {
    // The tree is x with children a and x, where a holds x, which holds another x. The direct
    // child is attached last, so depth-first order puts it behind the two deeper ones.
    auto root = GameObject::Create("x");
    auto a = Child(root, "a");
    auto deep = Child(a, "x");
    auto deeper = Child(deep, "x");
    auto direct = Child(root, "x");
    // The whole subtree, depth first, root included.
    const auto all = TransformUtils::FindChildrenWithName(*root->GetTransform(), "x");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], Ref<Transform>(root->GetTransform()));
    EXPECT_EQ(all[1], Ref<Transform>(deep->GetTransform()));
    EXPECT_EQ(all[2], Ref<Transform>(deeper->GetTransform()));
    EXPECT_EQ(all[3], Ref<Transform>(direct->GetTransform()));

    // The object itself first, then direct children before anything deeper.
    EXPECT_EQ(TransformUtils::FindChildWithName(*root->GetTransform(), "x"), Ref<Transform>(root->GetTransform()));
    // Takes the root out of the match. The direct child now wins, although the deeper match sits
    // under an earlier sibling.
    root->SetName("root");
    EXPECT_EQ(TransformUtils::FindChildWithName(*root->GetTransform(), "x"), Ref<Transform>(direct->GetTransform()));
    direct->SetName("X");  // exact, case-sensitive
    // With no direct match left, the search goes down and returns the nearer of the two nested
    // ones.
    EXPECT_EQ(TransformUtils::FindChildWithName(*root->GetTransform(), "x"), Ref<Transform>(deep->GetTransform()));
    EXPECT_EQ(TransformUtils::FindChildWithName(*root->GetTransform(), "missing"), nullptr);
}

TEST_F(TransformUtilsTest, RescaleCoversOrFits) {
    auto rect = GameObject::Create("rect")->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({100.0f, 100.0f});
    // The width ratio is 200 / 100 = 2 and the height ratio 100 / 100 = 1. COVER scales both sides
    // by the larger, giving 200 by 200; FIT uses the smaller, giving 100 by 100.
    TransformUtils::Rescale(*rect, 200.0f, 100.0f, RESCALE_MODE::COVER);
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(200.0f, 200.0f));
    // The first call changed the size, so it is put back before the second mode is tried.
    rect->SetSizeDelta({100.0f, 100.0f});
    TransformUtils::Rescale(*rect, 200.0f, 100.0f, RESCALE_MODE::FIT);
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(100.0f, 100.0f));
}

TEST_F(TransformUtilsTest, RandomPointDrawsXThenYThenZ) {
    Engine::Random::InitState(7);
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated. The ranges are half the size to each side: a size of 2 gives -1 to 1.
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-2.0f, 2.0f);
    const float z = Engine::Random::Range(-3.0f, 3.0f);
    // The same seed again, so the helper must draw the same three numbers in the same order to
    // match exactly.
    Engine::Random::InitState(7);
    EXPECT_EQ(TransformUtils::RandomPointInside({2.0f, 4.0f, 6.0f}), Vector3(x, y, z));
}

} // namespace
