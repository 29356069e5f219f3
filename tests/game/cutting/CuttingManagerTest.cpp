/*
 * Checks the cutting station from the moment it is handed a rock to the moment it leaves the
 * chosen gem. The fixture builds the station's scene and gives helpers that start a craft, step
 * through the entry and play swipes as a press, a drag and a release. NewCraft has to come before
 * Enter, because the station works on the objects handed over by Init, and swipes count only once
 * the entry has opened the choice. Results are read from the volume of the body's mesh, from the
 * candidates still alive and from the recorded fades of the interface.
 */
#include "game/cutting/CuttingManager.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/cutting/CuttingScene.h"
#include "game/ui/TooltipController.h"
#include "platform/localisation/LocalisedText.h"
#include "tests/game/crafting/StationHarness.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

using Tirvane::Cutting::CuttingManager;
using Tirvane::Cutting::CuttingScene;
using Tirvane::Cutting::MouseSlice;

// The crafting templates with the cutting station's scene part, a tip panel, seven cut buttons in the unlock
// list, and a found rock with its seven candidates at the origin in front of the camera.
class CuttingStationTest : public GameTests::StationHarness {
protected:
    static constexpr int kCuts = 7;

    void SetUp() override {
        StationHarness::SetUp();
        BuildWallet({0, 0, 0, 0, 0, 0, 0}, {0}, {0});
        AddCutButtons(kCuts);
        BuildCrafting();
        // The scene is built from the templates, the rock generator and the list of cut buttons,
        // so it comes after the calls that prepare them.
        scene = CuttingScene::Build(templates, *rockGenerator, cuts);
        station = scene.manager;

        auto tipObject = Engine::GameObject::Create("Tip");
        tooltip = tipObject->AddComponent<Tirvane::Ui::TooltipController>();
        tooltip->_mainAnimator = tipObject->AddComponent<Engine::Animator>();
        tooltip->_tipField = tipObject->AddComponent<Platform::Localisation::LocalisedText>();
        for (int i = 0; i < 7; ++i) tooltip->_phases.push_back(Engine::GameObject::Create("Phase " + std::to_string(i)));
        station->_tooltipController = tooltip;
        // At sixty frames a second each of these phases lasts about 30 frames; the frame counts in
        // the tests are placed just before and just after that.
        station->_timeToMove = 0.5f;
        station->_cleaningDuration = 0.5f;
        station->_showingDuration = 0.5f;
        // The flag is saved data and decides whether "next" asks for an ad. The tests run as a
        // later craft, except for the one case that sets it back.
        Tirvane::StoneCreationManager::SetIsFirstConnection(false);
        StepFrame();
    }

    void TearDown() override {
        // Handles and the routine go before the objects they name.
        routine = Engine::Routine();
        scene = CuttingScene();
        station = {};
        tooltip = {};
        rock = body = {};
        candidates.clear();
        StationHarness::TearDown();
    }

    // A new craft's objects handed to the station.
    void NewCraft() {
        rock = rockGenerator->GetRockByMaterial(Tirvane::RockGenerator::RockMaterial::RUBY);
        candidates = rockGenerator->GetRocksByMaterials(Tirvane::RockGenerator::RockMaterial::RUBY);
        std::vector<Engine::Ref<Engine::GameObject>> parameters{rock};
        // The order matters to Init: the found rock first, then the candidates, whose place in the
        // list is the shape index that SelectShape and the cut buttons use.
        parameters.insert(parameters.end(), candidates.begin(), candidates.end());
        station->Init(parameters);
        body = station->Cutable()->GetGameObject();
    }
    // Through the entry, up to the open choice.
    void Enter() {
        routine = station->StartStuff();
        station->StartCoroutine(routine);
        // The move to the stand takes 0.5 s, about 30 frames; 40 leave some room, so the choice is
        // open when this returns.
        StepFrames(40);
    }
    // A press at `from`, a held frame at `to` and the release there (world points on the body's plane z = 0).
    void Swipe(const Engine::Vector3& from, const Engine::Vector3& to) {
        // The press, the drag and the release each get a frame of their own, so the station sees
        // the button go down, stay held at the new place and come up.
        PressAt(from);
        StepFrame();
        MoveTo(to);
        StepFrame();
        Release();
        StepFrame();
    }
    // A vertical swipe at world x.
    void CutAt(float x) { Swipe({x, -2.0f, 0.0f}, {x, 2.0f, 0.0f}); }
    float BodyVolume() const { return MouseSlice::VolumeOfMesh(*body->GetComponent<Engine::MeshFilter>()->SharedMesh()); }
    std::string UiState() const { return station->_uiAnimator->GetCurrentAnimatorStateInfo(0).name; }
    // The interface's cross-fades after the last one to "select".
    std::vector<std::string> FadesSinceSelect() const {
        std::vector<std::string> fades;
        for (const auto& call : station->_uiAnimator->Calls()) {
            if (call.kind != Engine::AnimatorCall::Kind::CrossFade) continue;
            // Starting over at each "select" drops the fades of the entry and of earlier crafts,
            // since the animator's record runs on through the whole test.
            if (call.name == "select") fades.clear(); else fades.push_back(call.name);
        }
        return fades;
    }
    int Shown() const {
        int shown = 0;
        // A destroyed candidate leaves an empty handle, which is tested first, so it counts as not
        // shown instead of being followed.
        for (const auto& candidate : candidates) shown += candidate && candidate->ActiveSelf() ? 1 : 0;
        return shown;
    }
    int Alive() const {
        int alive = 0;
        for (const auto& candidate : candidates) alive += candidate ? 1 : 0;
        return alive;
    }

    CuttingScene scene;
    Engine::Ref<CuttingManager> station;
    Engine::Ref<Tirvane::Ui::TooltipController> tooltip;
    Engine::Ref<Engine::GameObject> rock;
    Engine::Ref<Engine::GameObject> body;
    std::vector<Engine::Ref<Engine::GameObject>> candidates;
    Engine::Routine routine;
};

TEST_F(CuttingStationTest, InitHidesTheCandidatesAndTheChoiceShowsOne) {
    // The list is scrolled away from its start so that the return to (0, 0) in Init can be seen.
    scene.cutButtons->GetComponent<Engine::ScrollRect>()->SetNormalizedPosition({0.5f, 1.0f});
    NewCraft();
    EXPECT_EQ(Shown(), 0);
    for (const auto& candidate : candidates) {
        EXPECT_EQ(candidate->GetTransform()->Position(), scene.rockAnchor->Position());
        EXPECT_TRUE(candidate->GetComponent<Tirvane::RockBehaviour>()->_dotsLine->ActiveSelf());
    }
    EXPECT_TRUE(body->CompareTag("Sliceable"));
    EXPECT_EQ(scene.mouseSlice->toSlice, body);
    // No shape is chosen yet, so the volume to reach stands at 999, far above the body's 1;
    // SelectShape replaces it with the target of the chosen candidate.
    EXPECT_EQ(station->CurrentOkVolume(), 999.0f);
    EXPECT_EQ(scene.cutButtons->GetComponent<Engine::ScrollRect>()->NormalizedPosition(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_TRUE(cuts->_upgradeBttns[0]->GetComponent<Engine::Toggle>()->IsOn());

    station->SelectShape(3);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(candidates[3]->ActiveSelf());
    EXPECT_EQ(station->CuttedObject(), candidates[3]);
    EXPECT_FLOAT_EQ(station->CurrentOkVolume(), CuttingScene::kTargetVolume);
    ASSERT_EQ(scene.mouseSlice->sphereColliders.size(), 1u);
    // The collider sits on a child of the candidate, so the match is made through its parent. The
    // list holds one entry, so the protected sphere is that of the chosen shape only.
    EXPECT_EQ(scene.mouseSlice->sphereColliders[0]->GetGameObject()->GetTransform()->Parent()->GetGameObject(),
              candidates[3].Get());

    // The choice is pre-selected in the next craft.
    NewCraft();
    EXPECT_TRUE(cuts->_upgradeBttns[3]->GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_EQ(station->CurrentSelectedShapeIndex(), 3);
}

TEST_F(CuttingStationTest, TheEntryMovesInThenOpensTheChoice) {
    NewCraft();
    // The stand and the rock are placed three units apart, as otherwise the rock would have no way
    // to go and the easing could not be seen.
    scene.rockAnchor->SetPosition({0.0f, 0.0f, 1.0f});
    rock->GetTransform()->SetPosition({3.0f, 0.0f, 1.0f});
    routine = station->StartStuff();
    station->StartCoroutine(routine);
    StepFrame();
    EXPECT_EQ(UiState(), "idle");
    EXPECT_FALSE(station->CanCut());
    EXPECT_TRUE(body->GetComponent<Engine::Rigidbody>()->IsKinematic());
    StepFrames(25);
    // 26 frames are about 0.43 s of the 0.5 s move, so cutting is still closed; ten more pass the
    // end and open it.
    EXPECT_FALSE(station->CanCut());
    // The rock eases to the stand.
    EXPECT_LT(rock->GetTransform()->Position().x, 1.0f);
    EXPECT_GT(rock->GetTransform()->Position().x, 0.0f);
    StepFrames(10);
    EXPECT_TRUE(station->CanCut());
    EXPECT_EQ(tooltip->_tipField->Term(), "Cut the shape");
    EXPECT_TRUE(tooltip->_phases[1]->ActiveSelf());
    EXPECT_EQ(UiState(), "select");
    EXPECT_FALSE(body->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(scene.cutButtons->ActiveSelf());
}


enum class Script { Across, ThroughHearth, OverUi, Tap };

struct SwipeCase {
    const char* name;
    Script script;
    bool cuts;
};

TEST_F(CuttingStationTest, SwipeScripts) {
    const std::vector<SwipeCase> cases{
        {"across the body", Script::Across, true},
        {"through the protected sphere", Script::ThroughHearth, false},
        {"begun over the interface", Script::OverUi, false},
        {"a tap above the centre", Script::Tap, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCraft();
        Enter();
        switch (c.script) {
        case Script::Across: CutAt(0.3f); break;
        case Script::ThroughHearth: CutAt(0.1f); break;
        case Script::OverUi:
            // The pointer event alone marks the pointer as over the interface; the swipe itself is
            // the same as in the case that cuts.
            scene.cutButtons->GetComponent<Engine::EventTrigger>()->OnPointerEnter(Engine::PointerEventData(nullptr));
            EXPECT_TRUE(station->OverUi());
            CutAt(0.3f);
            // No exit event is sent, so it is the release at the end of the swipe that clears the
            // mark.
            EXPECT_FALSE(station->OverUi());
            break;
        case Script::Tap:
            PressAt({0.3f, 0.3f, 0.0f});
            StepFrame();
            Release();
            StepFrame();
            break;
        }
        StepFrame();
        EXPECT_EQ(station->SliceCounter(), c.cuts ? 1 : 0);
        if (c.cuts) {
            // The body keeps the bigger side of the plane through the camera and the two rays: 0.2 of the unit
            // cube falls away.
            EXPECT_NEAR(BodyVolume(), 0.8f, 1e-4f);
            EXPECT_FLOAT_EQ(BodyVolume(), scene.mouseSlice->CurrentMeshVolume());
            EXPECT_EQ(Alive(), 1);
            // The index is read from the station because the choice carries over between crafts: a
            // case that does not cut presses button 2 and so leaves shape 2 for the cases after
            // it.
            EXPECT_TRUE(candidates[static_cast<std::size_t>(station->CurrentSelectedShapeIndex())]);
            // "idle" at the cut, then "next" since 0.8 is within reach of the target.
            EXPECT_EQ(FadesSinceSelect(), (std::vector<std::string>{"idle", "next"}));
            EXPECT_FALSE(scene.cutButtons->ActiveSelf());
            Engine::Vector3 top(-1.0f);
            for (const auto& v : body->GetComponent<Engine::MeshFilter>()->SharedMesh()->Vertices()) {
                top = glm::max(top, v);
            }
            if (c.script == Script::Tap) {
                // The tangent (1, 0, 0): a level plane.
                EXPECT_NEAR(top.x, 0.5f, 1e-4f);
                // A tap gives no direction of its own, so the cut runs level through the tapped
                // height of 0.3, and the limits of x and y trade places with those of an upright
                // swipe.
                EXPECT_NEAR(top.y, 0.315f, 1e-3f);
            } else {
                // The plane runs through the camera, so it leans outward with depth. It crosses x
                // = 0.3 at z = 0 and reaches 0.3 × 10.5 / 10 = 0.315 at the back face, which fits
                // a camera ten units in front. The lean evens out front to back, and the volume
                // stays at 0.5 + 0.3 = 0.8.
                EXPECT_NEAR(top.x, 0.315f, 1e-3f);
                EXPECT_NEAR(top.y, 0.5f, 1e-4f);
            }
        } else {
            EXPECT_FLOAT_EQ(BodyVolume(), 1.0f);
            // Still the starting value: the slicer measures a volume only when a cut is made.
            EXPECT_EQ(scene.mouseSlice->CurrentMeshVolume(), 999.0f);
            EXPECT_EQ(Alive(), kCuts);
            EXPECT_EQ(UiState(), "select");
            EXPECT_TRUE(scene.cutButtons->ActiveSelf());
            // The choice stays open.
            scene.cutButtonList[2]->Press();
            // Until the first cut all seven candidates are alive, so the choice can still be
            // changed; a cut destroys the six that were not chosen.
            EXPECT_EQ(station->CuttedObject(), candidates[2]);
            EXPECT_EQ(Shown(), 1);
        }
        // The station's routine is still waiting for its goal here; it is stopped so that it does
        // not run on into the craft of the next case.
        station->StopAllCoroutines();
        routine = Engine::Routine();
    }
}

TEST_F(CuttingStationTest, AHeldDragShowsDotsAlongTheSwipe) {
    NewCraft();
    Enter();
    const Engine::Vector2 from{100.0f, 100.0f};
    PressAtScreen(from);
    StepFrame();
    MoveToScreen({100.0f, 305.0f});
    StepFrame();
    // 205 px at a step of 10: 20 dots, (10 + 5) apart, turned a quarter from the screen's right.
    ASSERT_EQ(station->Dots().size(), 20u);
    for (std::size_t i = 0; i < station->Dots().size(); ++i) {
        const auto* dot = station->Dots()[i]->GetTransform();
        EXPECT_TRUE(station->Dots()[i]->ActiveSelf());
        EXPECT_EQ(dot->Parent(), station->_root.Get());
        const Engine::Vector3 expected(from.x, from.y + 15.0f * static_cast<float>(i), 0.0f);
        // Dot i stands 15 × i pixels above the press point, so the one with i = 4 is at y = 160.
        EXPECT_NEAR(dot->Position().y, expected.y, 1e-3f);
        EXPECT_NEAR(dot->Position().x, expected.x, 1e-3f);
        EXPECT_NEAR(dot->LocalEulerAngles().z, 90.0f, 1e-3f);
    }
    MoveToScreen({90.0f, 100.0f});
    StepFrame();
    // Backwards: one dot, half a turn.
    ASSERT_EQ(station->Dots().size(), 1u);
    // The drag is now 10 pixels to the left, enough for a single dot. Adding 360 and taking the
    // remainder makes -180 and 180 the same, as both describe this half turn.
    EXPECT_NEAR(std::fmod(station->Dots()[0]->GetTransform()->LocalEulerAngles().z + 360.0f, 360.0f), 180.0f, 1e-3f);
    Release();
    StepFrame();
    EXPECT_TRUE(station->Dots().empty());
}


enum class Ending { ByVolume, ByNext, ByNextInTheFirstCraft, ByS };

struct GoalCase {
    const char* name;
    Ending ending;
    bool ad;
};

TEST_F(CuttingStationTest, GoalsEndTheStation) {
    // No facade is up here, so an interstitial request is refused and logged once.
    auto ads = Engine::GameObject::Create("Ads")->AddComponent<Tirvane::AdsController>();
    ads->_playerWallet = wallet;
    ads->_openPopupBttn = Engine::GameObject::Create("No ads button");
    ads->_crossPromotion = Engine::GameObject::Create("Cross promotion");
    ads->_watchingScreen = Engine::GameObject::Create("Watching");
    station->_adsController = ads;
    // Counts the refusals in the log, which stand in for the requests themselves. The log is
    // cleared in each case after the entry, so only requests made from then on are counted.
    const auto adRequests = [this] {
        std::size_t count = 0;
        for (const auto& line : log->Lines()) count += line.message == "Not initialized" ? 1 : 0;
        return count;
    };
    const std::vector<GoalCase> cases{
        {"the target volume", Ending::ByVolume, false},
        {"next", Ending::ByNext, true},
        {"next in the first craft", Ending::ByNextInTheFirstCraft, false},
        {"the key S", Ending::ByS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the craft begins, so that the whole case runs as a first or as a later craft.
        Tirvane::StoneCreationManager::SetIsFirstConnection(c.ending == Ending::ByNextInTheFirstCraft);
        NewCraft();
        Enter();
        StepFrames(3);
        log->Clear();
        if (c.ending == Ending::ByS) {
            // The key ends both waits.
            PressS();
            // No cut is made in this case: the key passes the wait for the first cut, which brings
            // up "next", and then the wait for the goal.
            StepFrames(3);
            EXPECT_EQ(FadesSinceSelect().front(), "next");
        } else {
            // 0.95 × 0.7 is above the target 0.6: no "next" yet.
            CutAt(0.45f);
            StepFrames(2);
            EXPECT_EQ(FadesSinceSelect(), std::vector<std::string>{"idle"});
            // 0.8 × 0.7 is within it.
            CutAt(0.3f);
            StepFrames(2);
            EXPECT_EQ(FadesSinceSelect(), (std::vector<std::string>{"idle", "next"}));
            EXPECT_TRUE(station->CanCut());
            if (c.ending == Ending::ByVolume) {
                // The body now spans x from -0.5 to 0.3. This cut leaves pieces of 0.25 and 0.55;
                // the bigger one is kept, and as 0.55 is below the target of 0.6 the station ends
                // without "next".
                CutAt(-0.25f);
            } else {
                scene.nextButton->Press();
            }
            StepFrame();
        }
        EXPECT_FALSE(station->CanCut());
        EXPECT_EQ(adRequests(), c.ad ? 1u : 0u);
        // The cleaning and the showing take 0.5 s each, about 60 frames together, so 120 are
        // enough in all the cases.
        EXPECT_TRUE(StepUntilDone(routine, 120));
        station->StopAllCoroutines();
        routine = Engine::Routine();
    }
}

TEST_F(CuttingStationTest, TheEndCleansUpAndLeavesTheGemFree) {
    NewCraft();
    Enter();
    // Chosen before the cut, because the cut destroys the other candidates and fixes the shape.
    station->SelectShape(4);
    CutAt(0.3f);
    StepFrame();
    const auto gem = candidates[4]->GetComponent<Tirvane::RockBehaviour>();
    auto hearth = gem->GetGameObject()->GetComponentInChildren<Tirvane::Cutting::SolidHearth>(true)->GetGameObject();
    // A handle is kept beside the plain pointer, since only the handle can tell later that the
    // object has been destroyed.
    const Engine::Ref<Engine::GameObject> hearthObject(hearth);
    const auto stone = gem->_stone->GetGameObject()->GetComponent<Engine::MeshRenderer>();
    scene.nextButton->Press();
    StepFrame();
    // The blink, the effects, the body gone.
    EXPECT_EQ(stone->SharedMaterial(), gem->_blinkMaterial);
    EXPECT_EQ(station->_goodFx->Calls().size(), 1u);
    ASSERT_EQ(station->_lastHitFx->Calls().size(), 1u);
    EXPECT_EQ(station->_lastHitFx->GetRenderer()->SharedMaterial(), gem->_currentMaterial);
    EXPECT_EQ(FadesSinceSelect().back(), "idle");
    EXPECT_FALSE(gem->_dotsLine->ActiveSelf());
    EXPECT_FALSE(body);
    StepFrames(4);
    EXPECT_EQ(stone->SharedMaterial(), gem->_currentMaterial);
    // The spheres after the cleaning time, the end after the showing time.
    StepFrames(24);
    // 29 frames have passed since the button, about 0.48 s, so the spheres are still there; four
    // more go past the 0.5 s of cleaning and they are gone. Another 31 make 64 frames, past the
    // full second after which the routine ends.
    EXPECT_TRUE(hearthObject);
    StepFrames(4);
    EXPECT_FALSE(hearthObject);
    EXPECT_FALSE(routine.IsDone());
    StepFrames(31);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(station->Running());
    EXPECT_TRUE(station->Dots().empty());
    // The station destroys the body but leaves the chosen gem alive and shown, so whatever follows
    // the station can take it over.
    EXPECT_EQ(station->CuttedObject(), candidates[4]);
    EXPECT_TRUE(candidates[4]->ActiveSelf());
    EXPECT_EQ(Alive(), 1);
    // The cut choice stays for the next craft.
    const auto oldRock = rock;
    NewCraft();
    StepFrame();
    EXPECT_EQ(station->CurrentSelectedShapeIndex(), 4);
    // Taking in a new craft destroys the rock of the last one, so a handle kept from before is
    // empty by now.
    EXPECT_FALSE(oldRock);
    EXPECT_TRUE(rock);
}

} // namespace
