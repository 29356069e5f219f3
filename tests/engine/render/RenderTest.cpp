/*
 * Checks the state that materials, renderers and particle systems keep, by making calls and
 * reading the results back; no frame is stepped. Materials wrap a shader looked up by name, and
 * renderers either share a material or switch to one of their own. Particle calls pass from a
 * parent to its child, and a record of them shows which system was asked. Shaders and scene
 * objects outlive a test, so the fixture resets both before and after it.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/texture/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;

class RenderTest : public ::testing::Test {
protected:
    // The first test leaves a shader marked as unsupported; without the reset a later lookup of
    // that name could still see the flag.
    void SetUp() override {
        FrameLoop::ResetForTests();
        Shader::ResetForTests();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Shader::ResetForTests();
    }
};

TEST_F(RenderTest, MaterialsKeepTheirParametersByNameAndCopiesAreApart) {
    const auto shader = Shader::Find("Custom/Dissolve");
    EXPECT_EQ(Shader::Find("Custom/Dissolve"), shader);
    EXPECT_TRUE(shader->IsSupported());
    shader->SetSupported(false);
    EXPECT_FALSE(Shader::Find("Custom/Dissolve")->IsSupported());

    Material material(shader);
    EXPECT_EQ(material.Name(), "Custom/Dissolve");
    EXPECT_EQ(material.GetColor().a, 1.0f); // white until set
    const auto mask = std::make_shared<Texture2D>(2, 2);
    material.SetFloat("_Progress", 0.25f);
    material.SetVector("_Offset", Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    material.SetColor("_DissolveColor", Color::Red());
    material.SetTexture("_Mask", mask);
    material.SetColor(Color::Blue());
    EXPECT_FLOAT_EQ(material.GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(material.GetVector("_Offset"), Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(material.GetColor("_DissolveColor").r, 1.0f);
    EXPECT_EQ(material.GetTexture("_Mask"), mask);
    EXPECT_EQ(material.GetColor().b, 1.0f);
    // Unset, or set with another kind: the neutral value.
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    // The stored kind must match the one asked for: _Offset was set as a vector, so reading it as
    // a float gives 0 and not its first component, 1.
    EXPECT_EQ(material.GetFloat("_Offset"), 0.0f);
    EXPECT_EQ(material.GetTexture("_Progress"), nullptr);

    Material copy(material);
    copy.SetFloat("_Progress", 0.75f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Progress"), 0.75f);
}

TEST_F(RenderTest, RenderersShowSharedMaterialsUntilTheyTakeTheirOwnCopy) {
    const auto rock = std::make_shared<Material>(Shader::Find("Standard"));
    rock->SetName("Rock");
    const auto blink = std::make_shared<Material>(Shader::Find("Standard"));
    auto object = GameObject::Create("rock");
    const auto first = object->AddComponent<MeshRenderer>();
    const auto second = GameObject::Create("other")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(rock);
    second->SetSharedMaterial(rock);

    // The first request swaps the shared material for a private copy, named after it with a
    // suffix. Values set on that copy reach neither rock nor the second renderer.
    const auto own = first->Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, rock);
    EXPECT_EQ(own->Name(), "Rock (Instance)");
    EXPECT_EQ(first->Material(), own); // made once
    own->SetFloat("_Glow", 1.0f);
    EXPECT_EQ(rock->GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(second->SharedMaterial(), rock);

    // A material given this way counts as the renderer's own, so Material() hands back blink
    // itself and makes no instance.
    first->SetMaterial(blink);
    EXPECT_EQ(first->SharedMaterial(), blink);
    EXPECT_EQ(first->Material(), blink);
    EXPECT_EQ(first->MaterialsShown(), (std::vector<std::shared_ptr<Material>>{rock, blink}));

    // A copy shows the same material and makes its own copy when it asks for one.
    const auto copy = Object::Instantiate(object);
    const auto copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->SharedMaterial(), blink);
    // Ownership does not travel with the clone: it treats blink as shared and gets an instance,
    // while the original goes on holding blink.
    EXPECT_NE(copied->Material(), blink);
    EXPECT_EQ(first->Material(), blink);

    const auto necklace = GameObject::Create("necklace")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(necklace->Material(), nullptr);
    necklace->SetSharedMaterial(rock);
    EXPECT_EQ(necklace->SharedMaterial(), rock);
}

TEST_F(RenderTest, ParticleSystemsPlayStopAndClearWithOrWithoutTheirChildren) {
    auto root = GameObject::Create("fx");
    auto child = GameObject::Create("sparks");
    child->GetTransform()->SetParent(root->GetTransform());
    child->SetActive(false);
    const auto fx = root->AddComponent<ParticleSystem>();
    const auto sparks = child->AddComponent<ParticleSystem>();
    const auto renderer = root->AddComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(fx->IsStopped());

    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_TRUE(sparks->IsPlaying()); // inactive children too
    fx->Stop(false);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->HasParticles()); // only emission stopped
    EXPECT_TRUE(sparks->IsPlaying());
    // Stopping with children reaches both systems, and clearing removes the particles that the
    // plain stop above had left alive in the root.
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->IsStopped());
    EXPECT_TRUE(sparks->IsStopped());

    fx->Play(false);
    fx->Clear(false);
    EXPECT_TRUE(fx->IsPlaying()); // clearing leaves a playing system emitting
    EXPECT_FALSE(sparks->IsPlaying());

    using K = ParticleSystemCall::Kind;
    const auto& calls = fx->Calls();
    // The five requests made on the root are Play, Stop without children, Stop with clearing, Play
    // without children and Clear, at indexes 0 to 4.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, K::Play);
    EXPECT_TRUE(calls[0].withChildren);
    EXPECT_EQ(calls[1].kind, K::Stop);
    EXPECT_FALSE(calls[1].withChildren);
    EXPECT_EQ(calls[2].stopBehavior, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(calls[4].kind, K::Clear);
    EXPECT_TRUE(sparks->Calls().empty()); // requests are recorded where they were made

    // The effect takes a rock's look through its renderer.
    const auto look = std::make_shared<Material>(Shader::Find("Particles"));
    fx->GetRenderer()->SetMaterial(look);
    EXPECT_EQ(renderer->SharedMaterial(), look);
    // The renderer is looked for on the system's own object; the one on the parent does not serve
    // the child.
    EXPECT_EQ(sparks->GetRenderer(), nullptr);
}

} // namespace
