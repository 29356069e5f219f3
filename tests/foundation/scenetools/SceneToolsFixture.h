#pragma once

#include "engine/input/Input.h"
#include "engine/texture/AssetBundle.h"
#include "engine/texture/Graphics.h"
#include "engine/texture/RenderTexture.h"
#include "tests/foundation/threading/FrameFixture.h"

namespace SceneToolsTests {

// The frame fixture, plus the engine services the scene and image helpers reach.
class SceneToolsFixture : public FoundationTests::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ResetTools();
    }
    void TearDown() override {
        ResetTools();
        FrameFixture::TearDown();
    }
    static void ResetTools() {
        Engine::Input::ResetForTests();
        Engine::AssetBundle::ResetForTests();
        Engine::Graphics::ResetForTests();
        Engine::RenderTexture::ResetForTests();
    }
};

} // namespace SceneToolsTests
