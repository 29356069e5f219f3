/*
 * Checks the transform maths and the parent-child tree of game objects. Rotation tests fix the
 * axis conventions and angle order, the parent chain test follows scale, rotation and position
 * from local to world space and back, and the last test covers child order and refused parents.
 * Results are compared through ExpectNear because the float maths is not exact.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/MathTypes.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

using namespace Engine;
using namespace SceneTests;

namespace {

class TransformTest : public SceneTest {};

// The tolerance is absolute and applies to each component on its own. Tests comparing angles in
// degrees pass 1e-3, as those numbers are larger than unit vectors and lose more in the
// conversion.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Left-handed, y up, z forward; positive angles turn clockwise looking along the axis. The mixed cases tell
// the order Z, then X, then Y apart from any other.
TEST_F(TransformTest, EulerAnglesTurnVectorsInTheEnginesConventions) {
    const EulerCase cases[] = {
        {{0, 90, 0}, Vectors::Forward, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, Vectors::Forward, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, Vectors::Right, {0, 1, 0}},     // roll
        {{0, 90, 90}, Vectors::Right, {0, 1, 0}},    // Z first (Y first would give (0, 0, -1))
        {{90, 0, 90}, Vectors::Right, {0, 0, 1}},    // Z before X (X first would give (0, 1, 0))
        {{90, 90, 0}, Vectors::Up, {1, 0, 0}},       // X before Y (Y first would give (0, 0, 1))
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Rotations::Euler(c.euler) * c.input, c.expected);
        // The object has no parent, so its world rotation is just the angles set, and
        // TransformDirection must agree with the bare quaternion above.
        auto object = GameObject::Create("o");
        object->GetTransform()->SetEulerAngles(c.euler);
        ExpectNear(object->GetTransform()->TransformDirection(c.input), c.expected);
    }
}

TEST_F(TransformTest, EulerAnglesComeBackInZeroTo360) {
    // The pitches stay within 90 degrees of zero, where the angles come back as given apart from
    // whole turns: -10 returns as 350, 370 as 10 and -90 as 270. A pitch of 100 would be the same
    // rotation as (80, 180, 180), so it could not be expected back unchanged.
    const std::pair<Vector3, Vector3> cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{10, -90, 200}, {10, 270, 200}},
    };
    for (const auto& [in, out] : cases) ExpectNear(Rotations::EulerAngles(Rotations::Euler(in)), out, 1e-3f);
}

TEST_F(TransformTest, AxesFormALeftHandedBasis) {
    auto object = GameObject::Create("o");
    Transform* t = object->GetTransform();
    // Up cross forward is (0, 1, 0) x (0, 0, 1) = (1, 0, 0), which is right; a mirrored basis
    // would give its negative. The check is repeated after a turn about all three axes.
    ExpectNear(t->Right(), glm::cross(t->Up(), t->Forward()));
    t->SetEulerAngles({20, 130, -35});
    ExpectNear(t->Right(), glm::cross(t->Up(), t->Forward()));
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto top = GameObject::Create("top");
    auto middle = GameObject::Create("middle");
    auto leaf = GameObject::Create("leaf");
    Transform* a = top->GetTransform();
    Transform* b = middle->GetTransform();
    Transform* c = leaf->GetTransform();
    a->SetPosition({1, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    a->SetLocalScale({2, 2, 2});
    // With false the local values stay as they are, so the child moves into its parent's space
    // instead of keeping its place in the world.
    b->SetParent(a, false);
    b->SetLocalPosition({0, 0, 1});
    c->SetParent(b, false);
    c->SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and adding (1, 0, 0) gives (3, 0, 0).
    ExpectNear(b->Position(), {3, 0, 0});
    // In the space of a the leaf sits at (1, 0, 1). Doubled that is (2, 0, 2), turned it is (2, 0,
    // -2), and the offset makes it (3, 0, -2).
    ExpectNear(c->Position(), {3, 0, -2});
    ExpectNear(c->Forward(), {1, 0, 0});
    ExpectNear(c->LossyScale(), {2, 2, 2});
    ExpectNear(c->InverseTransformPoint(c->Position()), {0, 0, 0});
    // The inverse undoes the steps backwards: take off the position for (2, 0, -2), turn back to
    // (2, 0, 2), halve to (1, 0, 1).
    ExpectNear(a->InverseTransformPoint({3, 0, -2}), {1, 0, 1});

    // Moving the leaf in world space sets its local values through the chain.
    c->SetPosition({1, 0, 0});
    // World (1, 0, 0) is the origin of a, and b lies at (0, 0, 1) in that space, so the leaf needs
    // (0, 0, -1).
    ExpectNear(c->LocalPosition(), {0, 0, -1});
    ExpectNear(c->Position(), {1, 0, 0});

    // Reparenting keeps the world values, or the local ones.
    c->SetParent(nullptr, true);
    ExpectNear(c->Position(), {1, 0, 0});
    // Without a parent the leaf must carry the inherited scale itself, so its local scale rises
    // from 1 to 2. Going back under b with false keeps that 2.
    ExpectNear(c->LocalScale(), {2, 2, 2});
    ExpectNear(c->Forward(), {1, 0, 0});
    c->SetParent(b, false);
    ExpectNear(c->LocalPosition(), {1, 0, 0});
    ExpectNear(c->LocalScale(), {2, 2, 2});
}

TEST_F(TransformTest, LookAtAndRotate) {
    auto object = GameObject::Create("o");
    Transform* t = object->GetTransform();
    // The target is a point, not a direction; from the origin its distance of 5 has no effect on
    // the unit forward vector.
    t->LookAt(Vector3(5, 0, 0));
    ExpectNear(t->Forward(), {1, 0, 0});
    ExpectNear(t->EulerAngles(), {0, 90, 0}, 1e-3f);
    t->LookAt(Vector3(0, 0, -3));
    ExpectNear(t->Forward(), {0, 0, -1});
    ExpectNear(t->Up(), {0, 1, 0});

    auto parent = GameObject::Create("p");
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    t->SetParent(parent->GetTransform(), false);
    t->SetLocalRotation(Rotations::Identity());
    t->Rotate({90, 0, 0}, Space::Self); // pitch about its own right, which is world -z
    ExpectNear(t->Forward(), {0, -1, 0});
    t->SetLocalRotation(Rotations::Identity());
    // Forward starts as world x because of the parent's yaw, and 90 degrees about world z carries
    // it to up. About the object's own z, which is forward itself, nothing would have moved.
    t->Rotate({0, 0, 1}, 90, Space::World); // about world z
    ExpectNear(t->Forward(), {0, 1, 0});
}

TEST_F(TransformTest, HierarchyNavigationAndSiblingOrder) {
    auto root = GameObject::Create("root");
    std::vector<Ref<GameObject>> kids;
    for (const char* name : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(name));
        kids.back()->GetTransform()->SetParent(root->GetTransform());
    }
    auto deep = GameObject::Create("deep");
    deep->GetTransform()->SetParent(kids[1]->GetTransform());
    Transform* r = root->GetTransform();
    EXPECT_EQ(r->ChildCount(), 3u);
    EXPECT_EQ(r->Find("b/deep"), deep->GetTransform());
    EXPECT_EQ(r->Find("deep"), nullptr) << "Find looks at direct children";
    EXPECT_EQ(deep->GetTransform()->Root(), r);
    EXPECT_TRUE(deep->GetTransform()->IsChildOf(*r));

    kids[2]->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(r->GetChild(0)->GetGameObject()->Name(), "c");
    // The order is now c, a, b, so a has moved from place 0 to 1.
    EXPECT_EQ(kids[0]->GetTransform()->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, giving a, b, c.
    kids[2]->GetTransform()->SetSiblingIndex(5);
    EXPECT_EQ(r->GetChild(2)->GetGameObject()->Name(), "c");

    // A parent inside its own subtree is refused.
    r->SetParent(deep->GetTransform());
    EXPECT_EQ(r->Parent(), nullptr);
    EXPECT_EQ(log->Count(LogType::Error), 1u);
}

} // namespace
