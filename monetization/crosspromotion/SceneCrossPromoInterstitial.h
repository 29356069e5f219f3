#pragma once

#include "engine/camera/Camera.h"
#include "engine/promise/Promise.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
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

    void InitScene() override;
    // Fits the ad to the screen.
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
