#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"

#include "engine/scene/SceneManager.h"
#include "engine/settings/Screen.h"
#include "foundation/scenetools/TransformUtils.h"
#include "foundation/sequence/Sequence.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

namespace {

void SetCameraActive(const Engine::Ref<Engine::Camera>& camera, bool active) {
    if (camera != nullptr) camera->GetGameObject()->SetActive(active);
}

} // namespace

void SceneCrossPromoInterstitial::InitScene() {
    _adClosed = Engine::Promise<void>();
    sceneCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    SetCameraActive(sceneCamera, false);
    SetCameraActive(InterstitialCamera, true);
    if (CloseButton != nullptr) CloseButton->SetActive(false);
    auto sequence = DevTools::Sequence::Create();
    sequence->AddRealTimeDelay(timeAbleToCloseInter).AddAction([button = CloseButton] {
        if (button != nullptr) button->SetActive(true);
    });
    sequence->Run();
}

void SceneCrossPromoInterstitial::Start() {
    if (adTransform == nullptr) return;
    Tools::Extensions::TransformUtils::Rescale(*adTransform, static_cast<float>(Engine::Screen::Width()),
                                               static_cast<float>(Engine::Screen::Height()),
                                               Tools::Extensions::RESCALE_MODE::FIT);
}

void SceneCrossPromoInterstitial::CloseAd() {
    SetCameraActive(InterstitialCamera, false);
    SetCameraActive(sceneCamera, true);
    const auto closed = _adClosed;
    const auto resolve = [closed] {
        if (closed.IsPending()) closed.Resolve();
    };
    const auto unload = Engine::SceneManager::UnloadSceneAsync(SCENE_NAME);
    // A scene that cannot be unloaded must not keep the game stopped behind it.
    if (!unload) {
        resolve();
        return;
    }
    unload->SubscribeCompleted([resolve](Engine::AsyncOperation&) { resolve(); });
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
