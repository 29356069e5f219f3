/*
 * Holds the state of the cutting station in two groups: public fields that the scene builder fills
 * in once, and private ones that follow a round. Init loads a round, StartStuff returns the
 * routine that drives it, and Update handles the pointer in between. The interface reaches the
 * station through small methods that mostly set a flag or an index, which the routine or Update
 * reads later.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/RockGenerator.h"
#include "game/crafting/StoneManager.h"
#include "game/cutting/CuttingParts.h"
#include "game/cutting/MouseSlice.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/visuals/PositionSmoother.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Tirvane::Cutting {

// The second station: the player shows the gem cut to make inside the found rock, then slices the rock's body
// with swipes until it is small enough.
class CuttingManager : public StoneManager {
public:
    Engine::Ref<Upgrades::PhaseUpgradeManager> _cuttingPhaseUpgradeManager;
    Engine::Ref<RockGenerator> _rockGenerator;
    Engine::Ref<Engine::Transform> _rockAnchor;
    Engine::Ref<MouseSlice> _mouseSlice;
    // Seconds from the end of cutting until the protected spheres are removed.
    float _cleaningDuration = 0.5f;
    // Seconds the finished gem is then shown before the round ends.
    float _showingDuration = 0.5f;
    // Seconds the rock has to glide to its anchor before cutting opens.
    float _timeToMove = 0.5f;
    float _smoothTime = 0.2f;
    // Marker moved to where the pointer's ray meets the "RawRock" layer during a swipe.
    Engine::Ref<Engine::Transform> _rockHitPoint;
    Engine::Ref<Engine::Transform> _laserHitPoint;
    Engine::Ref<Engine::ParticleSystem> _cutRockFx;
    Engine::Ref<Engine::ParticleSystem> _lastHitFx;
    Engine::Ref<Engine::ParticleSystem> _goodFx;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Transform> _root;
    Engine::Ref<Engine::Transform> _target;
    // Its image's rectangle gives the step between dots.
    Engine::Ref<Engine::RectTransform> _dotTemplate;
    // Gap added to the template's height: a height of 10 and an offset of 5 put dots 15 apart.
    float _offset = 0.0f;
    Engine::Ref<Engine::Animator> _uiAnimator;
    Engine::Ref<Engine::Animator> _bttnAnimator;
    // Indexed like the gem candidates, so it needs an entry for each of them.
    std::vector<std::shared_ptr<ShapeVolumeData>> _shapeVolumeDatas;

    void Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) override;
    Engine::Routine StartStuff() override;
    void Update() override;

    void SelectShape(std::int32_t index);
    // Only raises a flag, which the second volume wait in Steps picks up.
    void ClickNextBttn() { _clickedNextBttn = true; }
    void ShowNextBttn();
    void OnEnterUi() { _overUi = true; }
    void OnExitUi() { _overUi = false; }
    void CreateDots();
    void CleanDots();

    // Empty between Init and the first SelectShape.
    Engine::Ref<Engine::GameObject> CuttedObject() const;

    // What the station shows and holds, for the scene's bindings and for checks.
    const std::vector<Engine::Ref<Engine::GameObject>>& Dots() const { return _dots; }
    const std::vector<Engine::Ref<RockBehaviour>>& AllRocks() const { return _allRocks; }
    const Engine::Ref<CutableObject>& Cutable() const { return _cutableObject; }
    float CurrentOkVolume() const { return _currentOkVolume; }
    std::int32_t SliceCounter() const { return _sliceCounter; }
    std::int32_t CurrentSelectedShapeIndex() const { return _currentSelectedShapeIndex; }
    bool Running() const { return _running; }
    bool CanCut() const { return _canCut; }
    bool OverUi() const { return _overUi; }

    static const std::int32_t FlashBool;

private:
    static Engine::Routine Steps(Engine::Ref<CuttingManager> self);
    bool GoalNear() const;
    Engine::Vector3 PointerViewport() const;
    void EndSwipe();

    std::vector<Engine::Ref<Engine::GameObject>> _dots;
    bool _clickedNextBttn = false;
    // Not owned; Init looks it up again for each craft, and Update does no swipe handling while it
    // is null.
    Engine::Camera* _mainCamera = nullptr;
    std::vector<Engine::Ref<SolidHearth>> _solidHearths;
    // The cut is complete once the mesh volume is at or below this.
    float _currentOkVolume = 999.0f;
    bool _running = false;
    // True from a press that began a swipe until its release.
    bool _cutting = false;
    bool _canCut = false;
    Engine::Ref<RockBehaviour> _currentGem;
    Engine::Ref<RockBehaviour> _cutableRockBehaviour;
    Engine::Ref<CutableObject> _cutableObject;
    // Optional because it needs the rock's transform, so Steps creates it anew each round.
    std::optional<PositionSmoother> _positionSmoother;
    std::vector<Engine::Ref<RockBehaviour>> _allRocks;
    bool _overUi = false;
    // Swipe ends in viewport coordinates, as SwipeLine::Through takes them.
    Engine::Vector3 _start{0.0f};
    Engine::Vector3 _end{0.0f};
    // Successful cuts in this round; the first one removes the other candidates.
    std::int32_t _sliceCounter = 0;
    std::int32_t _currentSelectedShapeIndex = 0;
    bool _initialised = false;
};

} // namespace Tirvane::Cutting
