/*
 * Runs the full-screen camera effects through the frame loop and reads back the blits they leave,
 * checking which material drew and which parameters it was given. Effects are mostly added to an
 * inactive camera object, given a shader and then woken by activating the object. Values on a
 * component reach the shader at the next frame step, so the tests change a field, step, and look
 * at the latest blit. The frame loop, graphics, screen and shader state is static and shared
 * between tests, so it is reset before and after each one.
 */
#include "game/visuals/Deform.h"
#include "game/visuals/DirectionalBlur.h"
#include "game/visuals/Dissolve.h"
#include "game/visuals/ShockWave.h"

#include "engine/camera/Camera.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/math/MathFunctions.h"
#include "engine/render/Shader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Screen.h"
#include "engine/texture/Graphics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>

namespace {

using Engine::Graphics;
using Engine::Vector4;

class ScreenEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        log = Engine::Log::CaptureForTests();
        Engine::Screen::SetWidth(8);
        Engine::Screen::SetHeight(4);
        // Built inactive, so the designer's values are in place before the effect wakes.
        cameraObject = Engine::GameObject::Create("camera");
        cameraObject->SetActive(false);
        cameraObject->AddComponent<Engine::Camera>();
    }
    void TearDown() override {
        Reset();
        Engine::Log::ResetForTests();
    }
    // Also called inside the blur test, so that each density case starts without the blits and
    // screen settings of the one before.
    static void Reset() {
        Engine::FrameLoop::ResetForTests();
        Graphics::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Shader::ResetForTests();
    }

    // Assigns the shader right after adding the component. While the camera object is inactive
    // this happens before the effect wakes, so the effect finds its shader in place.
    template <class T>
    Engine::Ref<T> Add(const std::string& shaderName) {
        auto effect = cameraObject->AddComponent<T>();
        effect->shader = Engine::Shader::Find(shaderName);
        return effect;
    }
    // Needs at least one recorded blit that carries parameters, so call it only after a frame in
    // which an effect drew.
    static const Engine::MaterialProperties& LastParameters() { return *Graphics::Blits().back().parameters; }
    static std::set<std::string> Names(const Engine::MaterialProperties& parameters) {
        std::set<std::string> names;
        for (const auto& [name, value] : parameters.All()) names.insert(name);
        return names;
    }

    std::shared_ptr<Engine::CaptureLogSink> log;
    Engine::Ref<Engine::GameObject> cameraObject;
};

TEST_F(ScreenEffectTest, EachEffectSetsItsParametersAndDrawsThroughItsMaterialEveryFrame) {
    struct Case {
        std::string shader;
        std::set<std::string> parameters;
    };
    const Case cases[] = {
        {"Hidden/Dissolve", {"_Gradient", "_Progress", "_Offset", "_Scale", "_Mask", "_DissolveColor"}},
        {"Hidden/Deform", {"_Gradient", "_Force", "_Progress", "_Offset", "_Scale", "_DeformTexture"}},
        {"Hidden/ShockWave", {"_Progress", "_Width", "_Force", "_Origin"}},
        {"Hidden/Blur", {"_ScreenDensity", "_Center", "_Progress"}},
    };
    // The effects draw in the order they are added, which is what lets i % 4 below match a blit to
    // its case.
    Add<Dissolve>(cases[0].shader);
    Add<Graphic::Deform>(cases[1].shader);
    Add<Graphic::ShockWave>(cases[2].shader);
    Add<FX::DirectionalBlur>(cases[3].shader);
    cameraObject->SetActive(true);
    Engine::FrameLoop::Step(0.1);
    Engine::FrameLoop::Step(0.1);

    const auto& blits = Graphics::Blits();
    // Four effects over two frames make eight blits.
    ASSERT_EQ(blits.size(), 8u);
    for (std::size_t i = 0; i < blits.size(); ++i) {
        const Case& c = cases[i % 4];
        SCOPED_TRACE(c.shader);
        EXPECT_EQ(blits[i].material, c.shader);
        ASSERT_TRUE(blits[i].parameters);
        // The whole sets of names are compared, so an extra parameter fails the test as much as a
        // missing one.
        EXPECT_EQ(Names(*blits[i].parameters), c.parameters);
    }
}

TEST_F(ScreenEffectTest, ValuesReachTheShaderAndTheDissolveFollowsTheCamera) {
    auto wave = Add<Graphic::ShockWave>("Hidden/ShockWave");
    cameraObject->SetActive(true);
    // Set after the effect has woken, to show that fields are read at drawing time and not once at
    // the start. Width and force are left alone and come through as their 0.1 defaults.
    wave->Origin = {0.25f, 0.75f};
    Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(LastParameters().Get<float>("_Width"), 0.1f);
    EXPECT_EQ(LastParameters().Get<float>("_Force"), 0.1f);
    // Two-component values travel as a Vector4 with zeros in z and w.
    EXPECT_EQ(LastParameters().Get<Vector4>("_Origin"), Vector4(0.25f, 0.75f, 0.0f, 0.0f));
    // With the wave off, the dissolve is the one effect drawing, so the last blit holds its
    // values.
    wave->SetEnabled(false);

    // This time the object is already active, and a shader given before the next step is still
    // picked up.
    auto dissolve = cameraObject->AddComponent<Dissolve>();
    dissolve->shader = Engine::Shader::Find("Hidden/Dissolve");
    dissolve->PerspectiveFactor = 0.5f;
    dissolve->Progress = 0.4f;
    cameraObject->GetTransform()->SetPosition({2.0f, -6.0f, 9.0f});
    Engine::FrameLoop::Step(0.1);
    // The offset is the camera's x and y times PerspectiveFactor: 2 * 0.5 = 1 and -6 * 0.5 = -3.
    // The camera's z of 9 plays no part.
    EXPECT_EQ(LastParameters().Get<Vector4>("_Offset"), Vector4(1.0f, -3.0f, 0.0f, 0.0f));
    EXPECT_EQ(LastParameters().Get<Vector4>("_Scale"), Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(LastParameters().Get<float>("_Gradient"), 1.0f);
    EXPECT_EQ(LastParameters().Get<float>("_Progress"), 0.4f);
}

TEST_F(ScreenEffectTest, TheBlurEasesTowardItsProgressScaledByTheDensity) {
    struct Case {
        float screenDpi;
        float used;
    };
    // A density of zero or below counts as unknown and is replaced by 458; a positive one is used
    // as it is.
    for (const Case& c : {Case{0.0f, 458.0f}, Case{-3.0f, 458.0f}, Case{300.0f, 300.0f}}) {
        SCOPED_TRACE(c.screenDpi);
        Reset();
        Engine::Screen::SetDpi(c.screenDpi);
        auto object = Engine::GameObject::Create("camera");
        object->SetActive(false);
        object->AddComponent<Engine::Camera>();
        auto blur = object->AddComponent<FX::DirectionalBlur>();
        blur->shader = Engine::Shader::Find("Hidden/Blur");
        blur->smoothTime = 0.2f;
        blur->blurStrength = 2.0f;
        blur->Progress = 1.0f;
        blur->ScreenSpaceCenter = {0.5f, 0.25f};
        object->SetActive(true);
        EXPECT_EQ(FX::DirectionalBlur::Dpi(), c.used);

        float expected = 0.0f;
        // Declared outside the loop because SmoothDamp updates it, and each frame has to continue
        // from the speed of the one before.
        float velocity = 0.0f;
        for (int frame = 0; frame < 3; ++frame) {
            Engine::FrameLoop::Step(0.1);
            expected = Engine::Math::SmoothDamp(expected, 1.0f, velocity, 0.2f,
                                                std::numeric_limits<float>::infinity(), 0.1f);
            EXPECT_FLOAT_EQ(blur->actualProgress, expected);
            // The eased value stays unscaled in actualProgress, and strength and density are
            // applied on the way to the shader. Once fully eased, a density of 300 would give 1 *
            // 2 * 300 = 600.
            EXPECT_FLOAT_EQ(*LastParameters().Get<float>("_Progress"), expected * 2.0f * c.used);
        }
        EXPECT_EQ(LastParameters().Get<float>("_ScreenDensity"), c.used);
        EXPECT_EQ(LastParameters().Get<Vector4>("_Center"), Vector4(0.5f, 0.25f, 0.0f, 0.0f));
    }
}

TEST_F(ScreenEffectTest, AnUnsupportedShaderTurnsTheBlurOff) {
    auto blur = Add<FX::DirectionalBlur>("Hidden/Blur");
    // Has to come before the object is activated, so that the effect meets an unsupported shader
    // when it first runs. It then logs an error, disables itself, makes no material and draws
    // nothing.
    blur->shader->SetSupported(false);
    cameraObject->SetActive(true);
    Engine::FrameLoop::Step(0.1);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(blur->material, nullptr);
    EXPECT_TRUE(Graphics::Blits().empty());
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error, "Shader not supported"));
}

} // namespace
