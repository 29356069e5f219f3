/*
 * Builds an interstitial scene from code, swaps the cameras while it is up and reports its end
 * through a promise. BuildScene creates the objects, InitScene takes over the display and starts
 * the close delay, and Start makes the ad visible. CloseAd reverses the camera swap and unloads
 * the scene. InitScene has to come before CloseAd, because it stores the camera to be restored.
 */
#include "monetization/crosspromotion/SceneCrossPromoInterstitial.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/settings/Screen.h"
#include "foundation/scenetools/TransformUtils.h"
#include "foundation/sequence/Sequence.h"
#include "monetization/crosspromotion/CrossPromotionInter.h"

#include <string>

namespace Vorbex::Services::MetaGame::CrossPromotion {

namespace {

void SetCameraActive(const Engine::Ref<Engine::Camera>& camera, bool active) {
    if (camera != nullptr) camera->GetGameObject()->SetActive(active);
}

} // namespace

void SceneCrossPromoInterstitial::BuildScene(Engine::Scene& /*scene*/) {
    const auto root = Engine::GameObject::Create(std::string(SCENE_NAME));
    const auto controller = root->AddComponent<SceneCrossPromoInterstitial>();
    // The field defaults to 0, which would leave no delay before the close button appears.
    controller->timeAbleToCloseInter = kTimeAbleToClose;

    const auto camera = Engine::GameObject::Create("InterstitialCamera");
    camera->GetTransform()->SetParent(root->GetTransform(), false);
    controller->InterstitialCamera = camera->AddComponent<Engine::Camera>();
    // Stays off until InitScene makes the swap.
    camera->SetActive(false);

    const auto ad = Engine::GameObject::Create("Ad");
    ad->GetTransform()->SetParent(root->GetTransform(), false);
    controller->adTransform = ad->AddComponent<Engine::RectTransform>();
    controller->adTransform->SetSizeDelta({320.0f, 570.0f});
    const auto view = Engine::GameObject::Create("CrossPromotionInter");
    view->GetTransform()->SetParent(ad->GetTransform(), false);
    // Switched off before the component is added and its fields are set; Start switches it on.
    view->SetActive(false);
    const auto video = Engine::GameObject::Create("Video");
    video->GetTransform()->SetParent(view->GetTransform(), false);
    const auto inter = view->AddComponent<System::Collections::Generic::CrossPromotionInter>();
    inter->crossPromoFormat = CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570;
    inter->videoContainer = video->AddComponent<Engine::Image>();
    controller->interstitialView = inter;

    const auto close = Engine::GameObject::Create("CloseButton");
    close->GetTransform()->SetParent(root->GetTransform(), false);
    // The handler tests this reference at the click, when the controller may already be destroyed.
    const Engine::Ref<SceneCrossPromoInterstitial> closing(controller);
    close->AddComponent<Engine::Button>()->OnClick().AddListener([closing] {
        if (closing != nullptr) closing->CloseAd();
    });
    controller->CloseButton = close;
}

void SceneCrossPromoInterstitial::InitScene() {
    // Callers should take AdClosed after this line: CloseAd resolves the new promise, not one
    // copied earlier.
    _adClosed = Engine::Promise<void>();
    // Kept before either camera is switched, so that CloseAd turns the same one back on.
    sceneCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    SetCameraActive(sceneCamera, false);
    SetCameraActive(InterstitialCamera, true);
    if (CloseButton != nullptr) CloseButton->SetActive(false);
    auto sequence = DevTools::Sequence::Create();
    // Real time keeps running when the game's time scale is 0. The action holds the button and not
    // this controller, and tests it in case the scene has gone.
    sequence->AddRealTimeDelay(timeAbleToCloseInter).AddAction([button = CloseButton] {
        if (button != nullptr) button->SetActive(true);
    });
    sequence->Run();
}

void SceneCrossPromoInterstitial::Start() {
    if (adTransform != nullptr)
        Tools::Extensions::TransformUtils::Rescale(*adTransform, static_cast<float>(Engine::Screen::Width()),
                                                   static_cast<float>(Engine::Screen::Height()),
                                                   Tools::Extensions::RESCALE_MODE::FIT);
    // Shown after the resize, so the view starts at its final size.
    if (interstitialView != nullptr) interstitialView->GetGameObject()->SetActive(true);
}

void SceneCrossPromoInterstitial::CloseAd() {
    SetCameraActive(InterstitialCamera, false);
    SetCameraActive(sceneCamera, true);
    // Copied because the unload can destroy this controller before the callback runs.
    const auto closed = _adClosed;
    const auto resolve = [closed] {
        // A second close finds the promise settled and does nothing.
        if (closed.IsPending()) closed.Resolve();
    };
    const auto unload = Engine::SceneManager::UnloadSceneAsync(SCENE_NAME);
    // A scene that cannot be unloaded must not keep the game stopped behind it.
    if (!unload) {
        resolve();
        return;
    }
    // Resolving on completion lets waiting code find the scene already unloaded.
    unload->SubscribeCompleted([resolve](Engine::AsyncOperation&) { resolve(); });
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
