/*
 * Checks that image effects on a camera run after LateUpdate, chain into one another and draw with
 * their current parameters. A test effect writes its callbacks to a shared journal and draws
 * through Graphics::Blit, which records the draw; the tests step frames and then compare the
 * journal and the blit record. Journal, screen size, blits and shaders are global, so the fixture
 * puts them back around a test.
 */
#include "engine/camera/Camera.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Screen.h"
#include "engine/texture/Graphics.h"
#include "engine/texture/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// The static lives for the whole run and is shared by effects and tests, so SetUp has to empty it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Sets its progress and draws through its material, as the game's effects do.
class ProgressEffect : public Behaviour {
public:
    explicit ProgressEffect(std::string label) : label_(std::move(label)) {}
    void Awake() override { material_ = std::make_shared<Material>(Shader::Find("Effect/" + label_)); }
    void LateUpdate() override { Journal().push_back(label_ + ":LateUpdate"); }
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        Journal().push_back(label_ + ":" + source->Name() + ">" + destination->Name());
        // The value must be set before the blit, because the blit record takes the material's
        // parameters as they are at that moment.
        material_->SetFloat("_Progress", progress);
        Graphics::Blit(source, destination, material_);
    }
    float progress = 0.0f;

private:
    std::string label_;
    std::shared_ptr<Material> material_;
};

class ScreenEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTests();
        Graphics::ResetForTests();
        Journal().clear();
        // The small, uneven size of 8 by 4 makes swapped dimensions show up in the blit checks.
        Screen::SetWidth(8);
        Screen::SetHeight(4);
        cameraObject = GameObject::Create("camera");
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override {
        FrameLoop::ResetForTests();
        Graphics::ResetForTests();
        Screen::ResetForTests();
        Shader::ResetForTests();
    }
    Ref<GameObject> cameraObject;
    Ref<Camera> camera;
};

TEST_F(ScreenEffectsTest, EachEffectBlitsOnceAFrameAfterLateUpdateWithItsParameters) {
    const auto dissolve = cameraObject->AddComponent<ProgressEffect>("dissolve");
    dissolve->progress = 0.25f;
    FrameLoop::Step(0.1);
    dissolve->progress = 0.5f;
    FrameLoop::Step(0.1);

    // Two frames give two pairs of entries, and within a pair LateUpdate comes before the image
    // callback.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dissolve:LateUpdate", "dissolve:Camera Image>Camera Target",
                                                   "dissolve:LateUpdate", "dissolve:Camera Image>Camera Target"}));
    const auto& blits = Graphics::Blits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].material, "Effect/dissolve");
    EXPECT_EQ(blits[0].width, 8);
    EXPECT_EQ(blits[0].height, 4);
    // Each blit keeps the values it was drawn with.
    ASSERT_TRUE(blits[0].parameters.has_value());
    EXPECT_EQ(blits[0].parameters->Get<float>("_Progress"), 0.25f);
    EXPECT_EQ(blits[1].parameters->Get<float>("_Progress"), 0.5f);
}

TEST_F(ScreenEffectsTest, EffectsChainAndOnlyEnabledOnesOnEnabledCamerasRun) {
    // The two images swap roles along the chain: the first effect draws from Camera Image to
    // Camera Target, and the second draws back the other way.
    cameraObject->AddComponent<ProgressEffect>("first");
    const auto second = cameraObject->AddComponent<ProgressEffect>("second");
    auto elsewhere = GameObject::Create("not a camera");
    elsewhere->AddComponent<ProgressEffect>("elsewhere");
    FrameLoop::Step(0.1);
    // Three effects exist but two blits are made, since the third sits on an object without a
    // camera.
    EXPECT_EQ(Graphics::Blits().size(), 2u);
    // The second effect draws from what the first drew.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "second:Camera Target>Camera Image"), Journal().end());

    second->SetEnabled(false);
    FrameLoop::Step(0.1);
    // The blit record keeps growing over frames: 2 from the first frame plus 1 from the effect
    // still enabled.
    EXPECT_EQ(Graphics::Blits().size(), 3u);

    camera->SetEnabled(false); // the book camera while the book is closed
    FrameLoop::Step(0.1);
    EXPECT_EQ(Graphics::Blits().size(), 3u);
    camera->SetEnabled(true);
    FrameLoop::Step(0.1);
    EXPECT_EQ(Graphics::Blits().size(), 4u);
}

TEST_F(ScreenEffectsTest, TargetsFollowTheScreenSizeAndAMaterialIsRequired) {
    cameraObject->AddComponent<ProgressEffect>("blur");
    FrameLoop::Step(0.1);
    // The width changes between frames, and the next frame's source and destination both come out
    // 16 wide without the camera being touched.
    Screen::SetWidth(16);
    FrameLoop::Step(0.1);
    ASSERT_EQ(Graphics::Blits().size(), 2u);
    EXPECT_EQ(Graphics::Blits()[1].width, 16);
    EXPECT_EQ(Graphics::Blits()[1].sourceWidth, 16);

    const auto target = std::make_shared<RenderTexture>(2, 2, 0);
    EXPECT_THROW(Graphics::Blit(target, target, nullptr), std::exception);
}

} // namespace
