/*
 * Keeps a list of cameras with two images each and runs their screen effects once per Render call.
 * Add and Remove maintain the list; Render walks a snapshot of it, sizes a camera's images only
 * when it has effects to run, and passes the pair from effect to effect. Effects can change
 * cameras and components while they run, so state is checked again before each use.
 */
#include "engine/render/ScreenEffects.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/detail/CallbackMask.h"
#include "engine/settings/Screen.h"
#include "engine/texture/RenderTexture.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Detail {
namespace {

// Both images stay null until the first Render in which the camera has an effect to run.
struct CameraImages {
    Ref<Camera> camera;
    // The rendered image and the target the first effect draws into; they swap roles from effect to effect.
    std::shared_ptr<RenderTexture> images[2];
};

std::vector<CameraImages>& Cameras() {
    static std::vector<CameraImages> cameras;
    return cameras;
}

// Drops the entries whose camera reference has become null, so the list does not grow with dead
// cameras.
void Prune() {
    auto& cameras = Cameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [](const CameraImages& entry) { return entry.camera == nullptr; }),
                  cameras.end());
}

// Made at the screen's size, and made again when the screen's size changes.
void FitToScreen(std::shared_ptr<RenderTexture>& image, const char* name) {
    // At least one pixel each way: a 0 by 0 screen gives a 1 by 1 image. The comparison below uses
    // the raised size too, so such a screen does not make a new image every frame.
    const std::int32_t width = std::max(1, Screen::Width());
    const std::int32_t height = std::max(1, Screen::Height());
    if (image && image->Width() == width && image->Height() == height) return;
    image = std::make_shared<RenderTexture>(width, height, 24);
    image->SetName(name);
}

bool IsScreenEffect(const Behaviour& behaviour) {
    return (CallbacksOf(behaviour) & kRenderImage) != 0 && behaviour.IsActiveAndEnabled() && !IsDestroying(behaviour);
}

} // namespace

// Adding a known camera again keeps its place and images. After Remove, it joins at the end with
// no images.
void ScreenEffects::Add(Camera& camera) {
    Prune();
    auto& cameras = Cameras();
    const bool known = std::any_of(cameras.begin(), cameras.end(),
                                   [&camera](const CameraImages& entry) { return entry.camera.Get() == &camera; });
    if (!known) cameras.push_back({Ref<Camera>(&camera), {}});
}

void ScreenEffects::Remove(Camera& camera) {
    auto& cameras = Cameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [&camera](const CameraImages& entry) { return entry.camera.Get() == &camera; }),
                  cameras.end());
}

void ScreenEffects::Render() {
    Prune();
    // Effects may enable or disable cameras: walk the cameras as they were when the step began.
    std::vector<Ref<Camera>> cameras;
    for (const auto& entry : Cameras()) cameras.push_back(entry.camera);
    for (const auto& camera : cameras) {
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        std::vector<Ref<Behaviour>> effects = camera->GetComponents<Behaviour>();
        std::erase_if(effects, [](const Ref<Behaviour>& effect) { return !IsScreenEffect(*effect); });
        if (effects.empty()) continue;
        // Looked up again for each camera, because effects of an earlier one may have changed the
        // list and invalidated iterators into it. No entry means the camera was removed during
        // this step.
        auto found = std::find_if(Cameras().begin(), Cameras().end(),
                                  [&camera](const CameraImages& entry) { return entry.camera == camera; });
        if (found == Cameras().end()) continue;
        FitToScreen(found->images[0], "Camera Image");
        FitToScreen(found->images[1], "Camera Target");
        // These copies keep both images alive even if an effect removes the camera's entry; found
        // is not used once effects run.
        std::shared_ptr<RenderTexture> source = found->images[0];
        std::shared_ptr<RenderTexture> destination = found->images[1];
        for (const auto& effect : effects) {
            // An earlier effect may have switched this one off or the camera with it.
            if (effect == nullptr || !IsScreenEffect(*effect) || camera == nullptr || !camera->IsActiveAndEnabled())
                continue;
            try {
                effect->OnRenderImage(source, destination);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
            // With three effects the images go 0 to 1, 1 to 0, 0 to 1. A skipped effect does not
            // reach the swap, so if the second is skipped the third reads image 1, the last one
            // drawn. An effect that throws still swaps.
            std::swap(source, destination);
        }
    }
}

} // namespace Engine::Detail
