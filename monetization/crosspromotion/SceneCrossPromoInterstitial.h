#pragma once

#include "engine/camera/Camera.h"
#include "engine/promise/Promise.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenetools/ASceneController.h"
#include "monetization/crosspromotion/CrossPromotionMediasView.h"

#include <string_view>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// The root of the "CrossPromoInterstitial" scene: its own camera in place of the main one, the view, and a close
// button shown only after timeAbleToCloseInter real seconds.
class SceneCrossPromoInterstitial : public Tools::Plexa::ASceneController {
public:
    static constexpr std::string_view SCENE_NAME = "CrossPromoInterstitial";

    // Its objects: this root, an inactive interstitial camera, the ad (a 320 x 570 rectangle holding the video view,
    // inactive until the root starts, so that it shows with the location the caller gave) and the close button.
    static void BuildScene(Engine::Scene& scene);
    // How long the close button stays hidden in the built scene, in real seconds.
    static constexpr float kTimeAbleToClose = 3.0f;

    void InitScene() override;
    // Fits the ad to the screen and shows the view.
    void Start() override;
    // For the close button: cameras back, the scene unloaded, then AdClosed resolves.
    void CloseAd();

    const Engine::Ref<CrossPromotionMediasView>& InterstitialView() const { return interstitialView; }
    const Engine::Promise<void>& AdClosed() const { return _adClosed; }

    Engine::Ref<Engine::Camera> InterstitialCamera;
    Engine::Ref<Engine::GameObject> CloseButton;
    float timeAbleToCloseInter = 0.0f;
    Engine::Ref<Engine::RectTransform> adTransform;
    Engine::Ref<CrossPromotionMediasView> interstitialView;
    Engine::Ref<Engine::Camera> sceneCamera;
    Engine::Promise<void> _adClosed;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
