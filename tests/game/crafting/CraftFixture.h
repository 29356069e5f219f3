#pragma once

#include "engine/animation/Animator.h"
#include "engine/math/MathFunctions.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/tools/GameTimer.h"
#include "game/ads/AdsController.h"
#include "game/analytics/AnalJewels.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/cutting/CuttingScene.h"
#include "game/digging/DiggingScene.h"
#include "game/packaging/PackagingScene.h"
#include "game/serting/SertingScene.h"
#include "game/sharpening/SharpeningScene.h"
#include "game/ui/UiManager.h"
#include "game/vip/VipManager.h"
#include "game/workshop/CameraBehaviour.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/HyperCasualGameEvents.h"
#include "monetization/analytics/TenjinProvider.h"
#include "monetization/analytics/VocabularyHelpers.h"
#include "monetization/gdpr/GDPRManager.h"
#include "monetization/settings/MonetizationConfig.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gamemetrics/GameMetricsSdk.h"
#include "tests/game/molding/MeltAndMoldFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace GameTests {

namespace Analytics = Vorbex::Services::ExternalServices::Analytics;

// The one game-play provider: what each report carried.
class EventRecorder : public Analytics::IAnalyticsProvider {
public:
    struct Event {
        std::string key;
        Analytics::AnalyticsParameters parameters;
    };
    bool IsReady() override { return true; }
    void Init() override {}
    void SendTransaction(const std::string&, const std::string&, std::int32_t, double,
                         const std::optional<std::string>&, const std::optional<std::string>&,
                         const std::optional<std::string>&) override {}
    void SendEvent(const std::string& key, float, std::shared_ptr<Analytics::AnalyticsParameters> parameters) override {
        events.push_back({key, parameters ? *parameters : Analytics::AnalyticsParameters{}});
    }
    std::vector<Event> events;
};

// Each frame, the camera follower's target when it changed, where the follower stood then and one frame later.
class CameraProbe : public Engine::Behaviour {
public:
    struct Glide {
        Engine::Ref<Engine::Transform> target;
        // At the end of the frame before the change, of the frame of the change and of the frame after.
        Engine::Vector3 before{0.0f};
        Engine::Vector3 from{0.0f};
        std::optional<Engine::Vector3> next;
    };
    Engine::Ref<Tirvane::WorkshopCamera::CameraBehaviour> follower;
    std::vector<Glide> glides;
    // The tutorial hands shown in turn (a hand shown again after being hidden counts once).
    Engine::Ref<Tirvane::Ui::UiManager> ui;
    std::vector<int> hands;

    void LateUpdate() override {
        const Engine::Vector3 at = follower->GetTransform()->Position();
        if (!glides.empty() && !glides.back().next) glides.back().next = at;
        if (glides.empty() || glides.back().target != follower->_targetTransform) {
            glides.push_back({follower->_targetTransform, last_, at, std::nullopt});
        }
        last_ = at;
        for (std::size_t i = 0; i < ui->_tutoAnimators.size(); ++i) {
            if (!ui->_tutoAnimators[i]->GetGameObject()->ActiveSelf()) continue;
            if (hands.empty() || hands.back() != static_cast<int>(i)) hands.push_back(static_cast<int>(i));
        }
    }

private:
    Engine::Vector3 last_{0.0f};
};

// The whole crafting floor as the workshop has it: the seven stations built by their scene builders on the
// station harness, the order panel with its marks, the interface with its hands, the station tip, the game's ads
// component (no facade up, so an interstitial request is refused and logged as "Not initialized"), a camera
// follower on a rig of its own (the main camera keeps still, so the scripted pointer hits what it aims at), the
// tools, and an analytics centre whose game-play provider records. Every gem cut, shape and metal is unlocked.
class CraftFixture : public MeltAndMoldFixture {
protected:
    using StoneCreationManager = Tirvane::StoneCreationManager;
    using RockMaterial = Tirvane::RockGenerator::RockMaterial;
    using GemType = Tirvane::RockGenerator::GemType;
    static constexpr int kCuts = 7;
    // Rock anchors' x in the digging area, camera anchors far from them.
    static constexpr float kCameraAnchorSpacing = 10.0f;

    void SetUp() override {
        MeltAndMoldFixture::SetUp();
        ResetAnalytics();
        AddCutButtons(kCuts);
        digging = Tirvane::Digging::DiggingScene::Build(templates);
        cutting = Tirvane::Cutting::CuttingScene::Build(templates, *rockGenerator, cuts);
        sharpening = Tirvane::Sharpening::SharpeningScene::Build(templates, *rockGenerator);
        serting = Tirvane::Serting::SertingScene::Build();
        packaging = Tirvane::Packaging::PackagingScene::Build();
        packaging.manager->_ringOrderManager = orders;

        orders->_mainAnimator = orders->GetGameObject()->AddComponent<Engine::Animator>();
        for (int phase = 0; phase < Tirvane::Ringbook::RingOrderManager::kPhaseCount; ++phase) {
            orders->_validatedComponents.push_back(Engine::GameObject::Create("Validated " + std::to_string(phase)));
            orders->_failedComponents.push_back(Engine::GameObject::Create("Failed " + std::to_string(phase)));
        }

        // As the loop does at the head of every turn: the panel and its marks hidden.
        orders->Init();

        auto uiObject = Engine::GameObject::Create("Interface");
        ui = uiObject->AddComponent<Tirvane::Ui::UiManager>();
        ui->_mainAnimator = uiObject->AddComponent<Engine::Animator>();
        for (int phase = 0; phase < 7; ++phase) {
            auto hand = Engine::GameObject::Create("Hand " + std::to_string(phase));
            hand->SetActive(false);
            ui->_tutoAnimators.push_back(hand->AddComponent<Engine::Animator>());
        }
        ui->_xpBarAnimator = Engine::GameObject::Create("Bars")->AddComponent<Engine::Animator>();
        ui->_bgAnimator = Engine::GameObject::Create("Background")->AddComponent<Engine::Animator>();

        tip->_ringOrderManager = orders;
        tip->_sharpenedRockImg = Engine::GameObject::Create("Polished")->AddComponent<Engine::Image>();
        tip->_rockPatternImg = Engine::GameObject::Create("Pattern")->AddComponent<Engine::Image>();
        tip->_ingotsImg = Engine::GameObject::Create("Ingots")->AddComponent<Engine::Image>();
        tip->_ringShapeImg = Engine::GameObject::Create("Shape")->AddComponent<Engine::Image>();
        tip->_jewelTypeHolders = {Engine::GameObject::Create("Ring"), Engine::GameObject::Create("Necklace")};

        ads = Engine::GameObject::Create("Ads")->AddComponent<Tirvane::AdsController>();
        ads->_playerWallet = wallet;
        ads->_openPopupBttn = Engine::GameObject::Create("No ads button");
        ads->_crossPromotion = Engine::GameObject::Create("Cross promotion");
        ads->_watchingScreen = Engine::GameObject::Create("Watching");

        auto rig = Engine::GameObject::Create("Camera rig");
        follower = rig->AddComponent<Tirvane::WorkshopCamera::CameraBehaviour>();
        follower->_positionSmoothTime = 0.5f;
        follower->_rotationSmoothTime = 0.5f;

        craft = Engine::GameObject::Create("Crafting")->AddComponent<StoneCreationManager>();
        StoneCreationManager& c = *craft;
        c._uiManager = ui;
        c._tooltipController = tip;
        c._rockCount = Engine::Vector2(2.0f, 3.0f);
        c._rockGenerator = rockGenerator;
        c._diggingStoneAnchors = digging.rockAnchors;
        c._stoneManagers = {digging.manager, cutting.manager, sharpening.manager, s.melting, s.molding,
                            serting.manager, packaging.manager};
        c._diggingManager = digging.manager;
        c._cuttingManager = cutting.manager;
        c._meltingManager = s.melting;
        c._moldingManager = s.molding;
        c._packagingManager = packaging.manager;
        c._ringOrderManager = orders;
        c._adsController = ads;
        for (int i = 0; i < 2; ++i) {
            c._regularTools.push_back(Engine::GameObject::Create("Tool " + std::to_string(i)));
            c._goldenTools.push_back(Engine::GameObject::Create("Golden tool " + std::to_string(i)));
        }
        c._cameraBehaviour = follower;
        for (int i = 0; i < StoneCreationManager::kStationCount; ++i) {
            auto anchor = Engine::GameObject::Create("Camera anchor " + std::to_string(i));
            anchor->GetTransform()->SetPosition({kCameraAnchorSpacing * static_cast<float>(i + 1), 50.0f, 0.0f});
            c._cameraAnchors.push_back(anchor->GetTransform());
        }
        for (const auto& station : c._stoneManagers) {
            station->_tooltipController = tip;
            station->_adsController = ads;
        }

        probe = Engine::GameObject::Create("Probe")->AddComponent<CameraProbe>();
        probe->follower = follower;
        probe->ui = ui;

        // The consent check at the centre's start asks where the player is.
        Platform::Android::GeolocationPlugin::Register();
        Analytics::AnalyticsCenter::Init();
        auto centre = Analytics::AnalyticsCenter::_instance();
        centre->_providers.Clear();
        recorder = std::make_shared<EventRecorder>();
        centre->_providers.InsertOrAssign(Analytics::AnalyticsCenter::PROVIDERS::AMPLITUDE, recorder);
        Analytics::AnalyticsCenter::GetGamePlayProviders() = {Analytics::AnalyticsCenter::PROVIDERS::AMPLITUDE};
        StepFrame();
    }

    void TearDown() override {
        routine = Engine::Routine();
        ResetAnalytics();
        MeltAndMoldFixture::TearDown();
    }

    static void ResetAnalytics() {
        Tirvane::AnalJewels::ResetForTests();
        Analytics::AnalyticsCenter::ResetForTests();
        Analytics::AnalyticsProviderConfig::ResetForTests();
        Analytics::HyperCasualGameEvents::ResetForTests();
        Analytics::Vocabulary::ResetForTests();
        Analytics::TenjinProvider::ResetForTests();
        Vorbex::Services::Monetization::MonetizationConfig::ResetForTests();
        Vorbex::Tools::Plexa::GameTimer::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Platform::Attribution::AttributionSdk::ResetForTests();
        Platform::GameMetrics::GameMetricsSdk::ResetForTests();
        Vorbex::Services::ExternalServices::GDPR::GDPRManager::ResetForTests();
    }

    // How the player goes through the stations.
    struct Play {
        // Dig out a rock of the ordered material, else one of another.
        bool orderedRock = true;
        GemType cut = GemType::HEART;
        std::int32_t metal = 2;
        std::int32_t shape = 1;
        // Cutting ends with the "next" button, not at the target volume.
        bool byNext = false;
        // Station indices whose wait the key S ends.
        std::set<int> keyS;
    };

    // The order the customer asks for; `vip` is picked from the VIP list.
    void Ask(RockMaterial material, GemType cut, std::int32_t shape, std::int32_t metal, bool vip = false) {
        auto order = MakeOrder(shape, metal);
        order->rockMaterial = material;
        order->gemType = cut;
        order->pageName = "page";
        ShowOrder(order);
        tip->_ringbookManager = orders->_ringbookManager;
        tip->_ringbookManager->_ringSprites = orders->_ringSprites;
        if (vip) {
            orders->_availableVipOrders = {order};
            orders->PickRandomOrder(true);
        }
    }
    std::shared_ptr<Order> Ordered() const { return orders->CurrentOrder; }
    Play Matching() const {
        Play play;
        play.cut = Ordered()->gemType;
        play.metal = Ordered()->ringMaterial;
        play.shape = Ordered()->ringShape;
        return play;
    }

    // Starts the craft and plays it through; false when it had not ended.
    bool PlayCraft(const Play& play, bool vip = false) {
        routine = craft->CraftRing(vip);
        craft->StartCoroutine(routine);
        for (auto station : {&CraftFixture::Dig, &CraftFixture::Cut, &CraftFixture::Polish, &CraftFixture::Melt,
                             &CraftFixture::Mould, &CraftFixture::Set}) {
            (this->*station)(play);
            if (HasFatalFailure()) return false;
        }
        return StepUntilDone(routine, 600);
    }

    static bool WaitFor(const std::function<bool()>& ready, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !ready(); ++i) StepFrame();
        return ready();
    }

    // The dirt over the heap block `block` of a rock anchor, where the pointer's ray meets it.
    static Engine::Vector3 OverBlock(const Engine::Vector3& anchor, int block) {
        Engine::Vector3 at = Tirvane::Digging::DiggingScene::BlockCentres(anchor)[static_cast<std::size_t>(block)];
        at.z = Tirvane::Digging::DiggingScene::kSurfaceFront;
        return at;
    }

    void Dig(const Play& play) {
        ASSERT_TRUE(digging.manager->_running);
        craftingMarks.push_back(ui->_crafting && craft->Crafting());
        // Without an order any rock will do.
        Engine::Ref<Engine::GameObject> rock = Ordered() ? Engine::Ref<Engine::GameObject>() : craft->_currentStones[0];
        for (const auto& stone : craft->_currentStones) {
            if (!Ordered()) break;
            const bool ordered = stone->GetComponent<Tirvane::RockBehaviour>()->CurrentRockMaterial() == Ordered()->rockMaterial;
            if (ordered == play.orderedRock) rock = stone;
        }
        ASSERT_TRUE(rock) << "no rock to dig out";
        Engine::Vector3 anchor;
        for (const auto& candidate : digging.rockAnchors) {
            if (std::abs(candidate->Position().x - rock->GetTransform()->Position().x) < 1e-3f) anchor = candidate->Position();
        }
        // A frame to see the first station's hand, and for the heaps to take in their rocks.
        StepFrame();
        PressAt(OverBlock(anchor, 0));
        for (int block = 0; block < 4 && !digging.manager->DiscoveredObject; ++block) {
            MoveTo(OverBlock(anchor, block));
            StepFrames(4);
        }
        Release();
        ASSERT_EQ(digging.manager->DiscoveredObject, rock);
        ASSERT_TRUE(WaitFor([this] { return cutting.manager->Running(); }));
    }

    std::string CuttingUi() const { return cutting.manager->_uiAnimator->GetCurrentAnimatorStateInfo(0).name; }

    // A vertical swipe across the rock's body at world x.
    void CutAt(float x) {
        PressAt({x, -2.0f, 0.0f});
        StepFrame();
        MoveTo({x, 2.0f, 0.0f});
        StepFrame();
        Release();
        StepFrames(2);
    }

    void Cut(const Play& play) {
        ASSERT_TRUE(WaitFor([this] { return CuttingUi() == "select" && cutting.cutButtons->ActiveSelf(); }));
        if (play.keyS.count(1)) {
            PressS();
        } else {
            ASSERT_TRUE(cutting.cutButtonList[static_cast<std::size_t>(play.cut)]->Press());
            // From the sides inward, clear of the protected sphere in the middle.
            for (float x : {0.45f, 0.3f, -0.45f, -0.3f, 0.25f, -0.25f}) {
                if (!cutting.manager->CanCut()) break;
                if (play.byNext && CuttingUi() == "next") {
                    cutting.nextButton->Press();
                    break;
                }
                CutAt(x);
            }
        }
        ASSERT_TRUE(WaitFor([this] { return sharpening.manager->_running; }));
    }

    void Polish(const Play& play) {
        // The gem glides to the stand first.
        StepFrames(60);
        if (play.keyS.count(2)) {
            PressS();
        } else {
            bool pressed = false;
            for (int pass = 0; pass < 3; ++pass) {
                for (const auto& cell : Cells()) {
                    if (!cell) continue;
                    const Engine::Vector3 at = cell->GetTransform()->Position();
                    const Engine::Vector3 pointer(at.x, Tirvane::Sharpening::SharpeningScene::kGroundTop, at.z);
                    if (pressed) MoveTo(pointer); else PressAt(pointer);
                    pressed = true;
                    for (int i = 0; i < 10 && cell; ++i) StepFrame();
                }
            }
            Release();
        }
        ASSERT_TRUE(WaitFor([this] { return s.melting->_running; }));
    }
    // The polish cells left on the gem.
    std::vector<Engine::Ref<Engine::GameObject>> Cells() const {
        std::vector<Engine::Ref<Engine::GameObject>> cells;
        for (const auto& collider : craft->_stoneRoot->GetComponentsInChildren<Engine::Collider>()) {
            if (collider->GetGameObject()->CompareTag("Sharpable")) cells.emplace_back(collider->GetGameObject());
        }
        return cells;
    }

    // Holds the pointer off the interface until `done`, then lets go.
    static void HoldUntil(const std::function<bool()>& done) {
        PressAtScreen(kOffUi);
        WaitFor(done, 300);
        Release();
    }

    void Melt(const Play& play) {
        moldingHeldTheGemWhenMeltingRan.push_back(s.molding->_rock == craft->_stoneRoot);
        if (play.keyS.count(3)) {
            PressS();
        } else {
            s.metalButtons[static_cast<std::size_t>(play.metal)]->GetComponent<Engine::Button>()->Press();
            HoldUntil([this] { return s.melting->_molded; });
        }
        ASSERT_TRUE(WaitFor([this] { return s.molding->_running; }));
    }

    void Mould(const Play& play) {
        if (play.keyS.count(4)) {
            PressS();
        } else {
            s.shapeButtons[static_cast<std::size_t>(play.shape)]->GetComponent<Engine::Button>()->Press();
            HoldUntil([this] { return s.molding->_molded; });
        }
        ASSERT_TRUE(WaitFor([this] { return serting.manager->_running; }));
    }

    void Set(const Play& play) {
        Tirvane::Serting::SertingManager& m = *serting.manager;
        const auto& calls = packaging.manager->_mainAnimator->Calls();
        packagingResetBeforeSetting.push_back(!calls.empty() && calls.back().kind == Engine::AnimatorCall::Kind::Play &&
                                              calls.back().name == "idle");
        StepFrames(static_cast<int>(m._timeBeforeStart / kStationFrame) + 2);
        if (play.keyS.count(5)) {
            PressS();
        } else {
            // Press below the handle, then walk the pointer up until the gem's anchor lies on its place.
            const Engine::Vector3 start(0.5f, -1.5f, Tirvane::Serting::SertingScene::kGroundZ - 0.05f);
            const Engine::Vector3 handle = m._raycastAnchor->Position();
            PressAt(start);
            StepFrame();
            const Engine::Vector3 goal = m._ringAnchor->Position() - m._raycastAnchor->Forward() * 3.0f;
            const Engine::Vector3 end = start + (goal - handle);
            for (int i = 1; i <= 120 && !m._serted; ++i) {
                MoveTo(start + (end - start) * std::min(1.0f, static_cast<float>(i) / 30.0f));
                StepFrame();
            }
            Release();
        }
        ASSERT_TRUE(WaitFor([this] { return packaging.manager->_running; }));
    }

    // The reports of that key delivered so far (the centre hands them on within a few frames).
    std::vector<Analytics::AnalyticsParameters> Reports(const std::string& key) {
        StepFrames(30);
        std::vector<Analytics::AnalyticsParameters> reports;
        for (const auto& event : recorder->events) {
            if (event.key == key) reports.push_back(event.parameters);
        }
        return reports;
    }
    template <class T>
    static T Value(const Analytics::AnalyticsParameters& parameters, const std::string& name) {
        const auto* value = parameters.Find(name);
        return value && std::holds_alternative<T>(value->Get()) ? std::get<T>(value->Get()) : T{};
    }
    // The "gameplay phase" reports: phase index and success.
    std::vector<std::pair<int, bool>> PhaseReports() {
        std::vector<std::pair<int, bool>> phases;
        for (const auto& report : Reports("gameplay phase")) {
            phases.emplace_back(Value<std::int32_t>(report, "phase index"), Value<bool>(report, "success"));
        }
        return phases;
    }
    // The refused interstitial requests so far.
    std::size_t InterstitialRequests() const {
        std::size_t count = 0;
        // The facade's refusal, as the ads component logs it.
        for (const auto& line : log->Lines(Engine::LogType::Exception)) count += line.message == "Not initialized" ? 1 : 0;
        return count;
    }

    Tirvane::Digging::DiggingScene digging;
    Tirvane::Cutting::CuttingScene cutting;
    Tirvane::Sharpening::SharpeningScene sharpening;
    Tirvane::Serting::SertingScene serting;
    Tirvane::Packaging::PackagingScene packaging;
    Engine::Ref<Tirvane::Ui::UiManager> ui;
    Engine::Ref<Tirvane::AdsController> ads;
    Engine::Ref<Tirvane::WorkshopCamera::CameraBehaviour> follower;
    Engine::Ref<StoneCreationManager> craft;
    Engine::Ref<CameraProbe> probe;
    std::shared_ptr<EventRecorder> recorder;
    Engine::Routine routine;
    // Seen by the station scripts, one per craft.
    std::vector<bool> craftingMarks;
    std::vector<bool> moldingHeldTheGemWhenMeltingRan;
    std::vector<bool> packagingResetBeforeSetting;
};

} // namespace GameTests
