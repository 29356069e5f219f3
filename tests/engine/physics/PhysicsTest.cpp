/*
 * Builds small scenes of colliders, bodies and behaviours and checks what raycasts, trigger
 * callbacks and fixed steps make of them. The frame loop, physics, layer names and resources are
 * static state shared by the whole process, so the fixture clears them before a test builds its
 * objects. Raycasts answer from the scene as it stands, while trigger enters and stays, and the
 * movement of bodies, come from running frames through Steps. Behaviours write their callbacks
 * into a vector held by the test, which makes the order of events comparable. Expected distances
 * follow from unit shapes that reach 0.5 from their centre.
 */
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Resources.h"

#include "tests/support/QuadMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// Scene helpers are static, so they keep nothing in the fixture: what they create lives in the
// engine's global state until the next reset.
class PhysicsTest : public ::testing::Test {
protected:
    // Also called by hand between the cases of PairRuleNeedsATriggerAndABody, so it must stay
    // repeatable within one test. Layer names and resources are cleared here because the layer
    // test puts its own PhysicsLayers asset in place.
    void SetUp() override {
        FrameLoop::ResetForTests();
        Physics::ResetForTests();
        LayerMask::ResetForTests();
        Resources::ResetForTests();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Physics::ResetForTests();
    }

    // Makes an object with a default box, one unit wide and centred on the position: at z 0 its
    // faces lie at z -0.5 and 0.5. The returned reference may be dropped, as the RaycastAll test
    // does; the object stays in the scene.
    static Ref<BoxCollider> Box(const std::string& name, const Vector3& position, std::int32_t layer = 0) {
        auto object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<BoxCollider>();
    }
    // One fixed step per frame.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(0.02);
    }
};

// Writes "<object>:<event>:<other>" for every trigger callback of its object.
class ContactLog : public Behaviour {
public:
    // The vector is not owned. It must outlive every step that can still reach this behaviour,
    // which holds when the test declares it before its objects.
    explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    // Name() of a component gives the name of its object, so a sphere on "mover" entering the box
    // on "trigger" is logged there as "trigger:Enter:mover".
    void Note(const char* event, Collider& other) { log_->push_back(Name() + ":" + event + ":" + other.Name()); }
    std::vector<std::string>* log_;
};

// Destroys what it meets, at once.
class Destroyer : public Behaviour {
public:
    // DestroyImmediate removes the object inside the callback, while physics is still handing out
    // the events of this step. Destroy would let the victim live on and leave that path untested.
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(Ref<Object>(other.GetGameObject())); }
};

TEST_F(PhysicsTest, RaycastFindsTheClosestEnabledColliderOnTheMask) {
    // The direction has length 1 and runs along z, so each distance is the z of the face that is
    // hit plus 10.
    const Ray ray(Vector3(0, 0, -10), Vector3(0, 0, 1));
    auto near = Box("near", {0, 0, 0}, 3);
    auto far = Box("far", {0, 0, 5}, 0);
    // Its front face is 1509.5 away: past the 999 limit used below, within the later one of 2000.
    auto beyond = Box("beyond", {0, 0, 1500}, 0);
    near->SetIsTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 999.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, near); // a trigger is hit too
    // The near face is at z -0.5, so -0.5 - (-10) = 9.5.
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, -0.5f));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // A box has no triangles to report, hence -1; the mesh collider test expects a real index.
    EXPECT_EQ(hit.triangleIndex, -1);

    // Each case changes the mask or the range against the same three boxes. A layer is tested as
    // one bit: layer 3 needs 1 << 3 = 8. A range of 9 ends half a unit before the near box, and a
    // mask of 0 matches no layer.
    struct Case {
        const char* what;
        std::int32_t mask;
        float maxDistance;
        const char* expected; // nullptr: no hit
    } cases[] = {
        {"mask skips layer 3", 1 << 0, 999.0f, "far"},
        {"only layer 3", 1 << 3, 999.0f, "near"},
        {"too short", Physics::kAllLayers, 9.0f, nullptr},
        {"an empty mask", 0, 999.0f, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh hit per case keeps a result of an earlier cast from being taken for this one.
        RaycastHit caseHit;
        const bool found = Physics::Raycast(ray, caseHit, c.maxDistance, c.mask);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        // Guarded by both conditions, so an unexpected hit or miss is reported above without a
        // null name being compared or an unset collider being read.
        if (found && c.expected) {
            EXPECT_EQ(caseHit.collider->Name(), c.expected) << c.what;
        }
    }

    // Disabled colliders and inactive objects are not there; the 999 limit leaves the far box out.
    near->SetEnabled(false);
    // With the near box disabled, the far one is next: its front face is at z 4.5, 14.5 from the
    // origin of the ray.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 999.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, far);
    far->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 999.0f, Physics::kAllLayers));
    EXPECT_TRUE(Physics::Raycast(ray, hit, 2000.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, beyond);

    // Moves are seen by the next cast, without a step.
    far->GetGameObject()->SetActive(true);
    // The front face moves to z -5.5, which is 4.5 from the ray's origin at z -10.
    far->GetTransform()->SetPosition({0, 0, -5});
    ASSERT_TRUE(Physics::Raycast(ray, hit, 999.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // A ray starting inside a box does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, -5), Vector3(0, 0, -1)), hit, 999.0f, Physics::kAllLayers));
}

// Shapes follow the transform of their object: the box turns and grows with it, and the sphere's
// centre and radius are scaled.
TEST_F(PhysicsTest, RotatedScaledBoxAndSphere) {
    auto box = Box("box", {0, 0, 0});
    box->GetTransform()->SetRotation(Rotations::Euler(0, 45, 0));
    // Scaling by 2 makes the half-width 1, so the corner turned towards the ray is √(1² + 1²) = √2
    // from the centre.
    box->GetTransform()->SetLocalScale({2, 2, 2});
    auto sphereObject = GameObject::Create("sphere");
    sphereObject->GetTransform()->SetPosition({10, 0, 0});
    // An uneven scale does not make an ellipsoid. The sphere stays round and takes the largest
    // factor, 3, for its radius, while its centre offset (0, 1, 0) is scaled per axis to (0, 3,
    // 0).
    sphereObject->GetTransform()->SetLocalScale({1, 3, 1});
    auto sphere = sphereObject->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});

    RaycastHit hit;
    // The box's corner points at the ray: √2 from the centre.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, -10), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-5f);
    // The sphere: centre (10, 3, 0), radius 0.5 × 3.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(10, 3, -10), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.collider, sphere);
    // The front of the sphere is at z -1.5, so the distance is 10 - 1.5 = 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // The top of the sphere is at y 3 + 1.5 = 4.5, so a ray at y 4.6 passes just above it.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(10, 4.6f, -10), Vector3(0, 0, 1)), hit));
}

TEST_F(PhysicsTest, RaycastAllGivesEveryColliderNearestFirst) {
    // Created out of order, so that the expected a, b, c can come only from sorting by distance.
    // The trigger counts as a hit, and "off" stands 5 units aside of the ray.
    Box("c", {0, 0, 6});
    Box("a", {0, 0, 0});
    Box("b", {0, 0, 3})->SetIsTrigger(true);
    Box("off", {5, 0, 3});
    const auto hits = Physics::RaycastAll(Ray(Vector3(0, 0, -10), Vector3(0, 0, 1)), 999.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "a");
    EXPECT_EQ(hits[1].collider->Name(), "b");
    EXPECT_EQ(hits[2].collider->Name(), "c");
    // The front face of "c" is at z 5.5, and 5.5 + 10 = 15.5.
    EXPECT_FLOAT_EQ(hits[2].distance, 15.5f);
}

using TestSupport::UnitQuad;

TEST_F(PhysicsTest, MeshColliderHitsFrontFacesWithTextureCoordinates) {
    auto object = GameObject::Create("quad");
    object->GetTransform()->SetPosition({0, 0, 2});
    // The quad spans 0 to 4 in x and y after scaling. A ray at (1, 3) therefore meets it at 1/4
    // and 3/4, the texture coordinates expected below.
    object->GetTransform()->SetLocalScale({4, 4, 1});
    auto collider = object->AddComponent<MeshCollider>();
    auto mesh = UnitQuad();
    collider->SetSharedMesh(mesh);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), hit));
    // From z -5 to the quad's plane at z 2.
    EXPECT_FLOAT_EQ(hit.distance, 7.0f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit.collider, collider);
    // From behind: a back face.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(1, 3, 9), Vector3(0, 0, -1)), hit));

    // Changes to the mesh reach the collider only when it is assigned again.
    mesh->SetVertices({{0, 0, 5}, {0, 1, 5}, {1, 1, 5}, {1, 0, 5}});
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), hit));
    // Still the old plane: the collider works on the geometry it took at the last assignment.
    EXPECT_FLOAT_EQ(hit.distance, 7.0f);
    // Assigning the same mesh object again must not be skipped as "no change", since this is how
    // its edited vertices are taken over. The plane is now at 5 + 2 = 7, which is 12 from z -5.
    collider->SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(1, 3, -5), Vector3(0, 0, 1)), hit));
    EXPECT_FLOAT_EQ(hit.distance, 12.0f);
}

// Casts the same rays at one cube, first as a solid hull and then as separate triangles. Both give
// the same front hit and no hit from inside, though for different reasons.
TEST_F(PhysicsTest, ConvexMeshColliderIsItsHull) {
    auto object = GameObject::Create("cube");
    auto collider = object->AddComponent<MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(Mesh::CreateCube());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.2f, 0.1f, -3), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit)); // from inside
    // Switching the flag takes effect with the mesh already assigned; no second SetSharedMesh is
    // needed.
    collider->SetConvex(false);
    // As triangles, the far face is a back face from inside.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.2f, 0.1f, -3), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
}

// Follows one pair through its whole life. Both objects carry a log on the same vector, so the
// expected lists also fix the order: the trigger's side is told before the mover's in each step.
TEST_F(PhysicsTest, TriggersEnterStayAndExit) {
    std::vector<std::string> log;
    auto trigger = Box("trigger", {0, 0, 0});
    trigger->SetIsTrigger(true);
    trigger->GetGameObject()->AddComponent<ContactLog>(&log);
    auto mover = GameObject::Create("mover");
    mover->GetTransform()->SetPosition({5, 0, 0});
    auto sphere = mover->AddComponent<SphereCollider>();
    auto body = mover->AddComponent<Rigidbody>();
    // A kinematic body satisfies the rule that one side needs a body, yet gravity does not move
    // it. The positions set here are therefore the ones the steps see.
    body->SetIsKinematic(true);
    mover->AddComponent<ContactLog>(&log);

    Steps(1);
    EXPECT_TRUE(log.empty());
    mover->GetTransform()->SetPosition({0.9f, 0, 0}); // sphere reaches x 0.4 < 0.5
    Steps(3);
    // Three steps give one enter and two stays; the step that enters does not report a stay as
    // well.
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:Enter:mover", "mover:Enter:trigger", "trigger:Stay:mover",
                                             "mover:Stay:trigger", "trigger:Stay:mover", "mover:Stay:trigger"}));
    log.clear();
    mover->GetTransform()->SetPosition({1.01f, 0, 0}); // exactly apart
    // The sphere now begins at x 1.01 - 0.5 = 0.51, past the box face at 0.5. The second step
    // shows that the exit is reported once.
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:Exit:mover", "mover:Exit:trigger"}));

    // Disabling either ends the contact at once.
    log.clear();
    mover->GetTransform()->SetPosition({0, 0, 0});
    Steps(1);
    // No step follows before the check, so the exit pair has to be delivered from within
    // SetEnabled.
    sphere->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:Enter:mover", "mover:Enter:trigger", "trigger:Exit:mover",
                                             "mover:Exit:trigger"}));
    log.clear();
    // The ended contact was forgotten, so overlapping again at the same place is a new enter
    // rather than a stay.
    sphere->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:Enter:mover", "mover:Enter:trigger"}));

    // Destroying one: the other hears the exit; the destroyed one's behaviours hear nothing more.
    log.clear();
    // Destroy is deferred: the first step still sees the contact and reports a stay to both sides.
    // Then the mover goes and the trigger alone hears the exit; the second step adds nothing.
    Object::Destroy(Ref<Object>(mover.Get()));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:Stay:mover", "mover:Stay:trigger", "trigger:Exit:mover"}));
}

// Two overlapping colliders make contact when at least one is a trigger and at least one has a
// body, unless both belong to the same body.
TEST_F(PhysicsTest, PairRuleNeedsATriggerAndABody) {
    std::vector<std::string> log;
    struct Case {
        const char* what;
        bool aTrigger, aBody, bTrigger, bBody, same;
        bool contact;
    } cases[] = {
        {"trigger and body", true, false, false, true, false, true},
        {"trigger with its own body", true, true, false, false, false, true},
        {"two triggers, no body", true, false, true, false, false, false},
        {"bodies without a trigger", false, true, false, true, false, false},
        {"one body under both", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Clears the scene of the previous case; otherwise its boxes would overlap the new ones
        // and add their own events.
        SetUp();
        log.clear();
        auto a = Box("a", {0, 0, 0});
        // Half a unit along x leaves the unit boxes overlapping from x 0 to 0.5, so a lack of
        // events comes from the rule and not from distance.
        auto b = Box("b", {0.5f, 0, 0});
        a->SetIsTrigger(c.aTrigger);
        b->SetIsTrigger(c.bTrigger);
        if (c.aBody) a->GetGameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        if (c.bBody) b->GetGameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // Here the body sits on a common parent instead of on a box. Both colliders are found to
        // belong to it, which rules the contact out although one of them is a trigger.
        if (c.same) {
            auto parent = GameObject::Create("body");
            parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
            a->GetTransform()->SetParent(parent->GetTransform());
            b->GetTransform()->SetParent(parent->GetTransform());
        }
        a->GetGameObject()->AddComponent<ContactLog>(&log);
        Steps(1);
        EXPECT_EQ(!log.empty(), c.contact) << c.what;
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndMeshesMeetAsTheirBounds) {
    auto killer = GameObject::Create("killer");
    auto killerSphere = killer->AddComponent<SphereCollider>();
    killerSphere->SetIsTrigger(true);
    // The cube's faces are 0.5 from the centre and the sphere reaches 0.1, so it touches none of
    // the triangles.
    killerSphere->SetRadius(0.1f);
    killer->AddComponent<Rigidbody>()->SetIsKinematic(true);
    killer->AddComponent<Destroyer>();
    std::vector<std::string> log;
    auto victim = GameObject::Create("victim");
    // The small sphere sits inside the cube, clear of its faces; the cube's bounds box still meets it.
    auto mesh = victim->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(Mesh::CreateCube());
    victim->AddComponent<ContactLog>(&log);
    // The first step meets and destroys the victim; the second shows that physics carries on
    // without the collider that vanished during its callback.
    Steps(2);
    EXPECT_TRUE(victim.Get() == nullptr);
    EXPECT_TRUE(log.empty()); // gone before its side of the enter
    RaycastHit hit;
    // At x 0.3 the ray passes clear of the killer's own 0.1 sphere, so the cube is the one thing
    // it could have hit.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0.3f, 0, -5), Vector3(0, 0, 1)), hit));
}

// Gives four bodies the same push and compares what gravity, the kinematic flag and the
// constraints let through.
TEST_F(PhysicsTest, BodiesMoveInFixedSteps) {
    auto make = [](const char* name) {
        auto object = GameObject::Create(name);
        auto body = object->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        return body;
    };
    auto free = make("free");
    auto floating = make("floating");
    floating->SetUseGravity(false);
    auto kinematic = make("kinematic");
    kinematic->SetIsKinematic(true);
    auto frozen = make("frozen");
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);

    // Divided by the mass of 2, the impulse (0, 4, 2) is a change in velocity of (0, 2, 1).
    for (auto& body : {free, floating, kinematic, frozen}) body->AddForce({0, 4, 2}, ForceMode::Impulse);
    Steps(1);
    // Impulse over mass (0, 2, 1), plus gravity × step where used, then moved by the step.
    EXPECT_NEAR(free->Velocity().y, 2.0f - 9.81f * 0.02f, 1e-5f);
    // The velocity is updated before the position: (2 - 0.1962) × 0.02 = 0.036076. Moving with the
    // old velocity would give 0.04, far outside the tolerance.
    EXPECT_NEAR(free->GetTransform()->Position().y, (2.0f - 9.81f * 0.02f) * 0.02f, 1e-6f);
    EXPECT_EQ(floating->Velocity(), Vector3(0, 2, 1));
    EXPECT_NEAR(floating->GetTransform()->Position().z, 0.02f, 1e-6f);
    EXPECT_EQ(kinematic->GetTransform()->Position(), Vector3(0.0f));
    // Neither the impulse nor gravity shows on the frozen axis, while z moves freely by 1 × 0.02.
    EXPECT_EQ(frozen->GetTransform()->Position().y, 0.0f);
    EXPECT_NEAR(frozen->GetTransform()->Position().z, 0.02f, 1e-6f);
    // No force: the floating body keeps its velocity.
    Steps(1);
    // An impulse is used up by the step that applies it; counted again, it would give (0, 4, 2)
    // here.
    EXPECT_EQ(floating->Velocity(), Vector3(0, 2, 1));
    // The body was moving along z until now, so the unchanged position shows that the new
    // constraints hold back existing motion too.
    frozen->SetConstraints(RigidbodyConstraints::FreezeAll);
    const Vector3 at = frozen->GetTransform()->Position();
    Steps(1);
    EXPECT_EQ(frozen->GetTransform()->Position(), at);
}

TEST_F(PhysicsTest, LayerNamesComeFromTheSettingsAsset) {
    // The place in the list is the layer number, counted from 0, so "Dirt" is layer 8 and
    // "CleanRock" 13. Built-in names win over the list: "Renamed" at 0 is ignored and layer 0
    // stays "Default".
    Resources::Put("PhysicsLayers",
                   R"({"layers": ["Renamed", "", "", "", "", "", "", "", "Dirt", "DirtRock", "RawRock", "Laser", "Ground", "CleanRock"]})");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Renamed"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("CleanRock"), 13);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name adds no bit: 256 + 2048 = 2304. Shifting by the -1 that NameToLayer returns
    // for it would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Dirt", "Laser", "Nope"}), (1 << 8) | (1 << 11));
    EXPECT_EQ(LayerMask::LayerToName(9), "DirtRock");

    // The default mask leaves "Ignore Raycast" out.
    Box("ignored", {0, 0, 0}, 2);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, -5), Vector3(0, 0, 1))));
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, -5), Vector3(0, 0, 1)), 999.0f, Physics::kAllLayers));
}

} // namespace
