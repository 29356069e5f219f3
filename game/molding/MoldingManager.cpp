/*
 * Runs the pouring step, from an empty mould to a finished setting. Init and the Select methods
 * prepare shape, metal and streams; StartStuff then runs as a coroutine that waits for
 * _currentRatio to fill, while Update feeds that ratio from the pointer and moves the objects. The
 * two share _running, which lets Update work at all, and _molded, which switches it from raising
 * the metal to gliding the new setting. Init must come before StartStuff, which reads _rock.
 */
#include "game/molding/MoldingManager.h"

#include "engine/scene/MathTypes.h"
#include "engine/math/MathFunctions.h"
#include "foundation/errors/ArgumentOutOfRangeError.h"
#include "game/crafting/HoldToFill.h"
#include "game/crafting/RockBehaviour.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/melting/MeltingManager.h"

#include <cstddef>

namespace Tirvane::Molding {

namespace {

// Raycast blocking follows visibility, because a grid at alpha 0 could otherwise still catch the
// pointer over the visible one.
void ShowGrid(const Engine::Ref<Engine::CanvasGroup>& grid, bool shown) {
    grid->SetAlpha(shown ? 1.0f : 0.0f);
    grid->SetBlocksRaycasts(shown);
}

} // namespace

void MoldingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    _moldingShapePhaseUpgradeManager->Init();
    _elapsed = 0.0f;
    _rock = parameters.at(0);
    _moltedMetal->SetLocalPosition(_moltedMetalAnchors.at(0)->LocalPosition());
    StopStreams();
    const auto& order = _ringOrderManager->CurrentOrder;
    // No order yet counts as a shapeless one.
    const std::int32_t shape = order ? order->ringShape : -1;
    // Preselects the first shape of the ordered shape's group, not the ordered shape itself: shape
    // 2 gives 0, shape 5 gives 4. The unsigned cast turns -1 into a huge number, so a missing
    // order gives 4.
    const std::int32_t preselected = static_cast<std::uint32_t>(shape) < 4u ? 0 : 4;
    SelectRingShape(preselected);
    _moldingShapePhaseUpgradeManager->Toggle(preselected);
}

Engine::Routine MoldingManager::StartStuff() {
    _currentRatio = 0.0f;
    _running = true;
    _molded = _overUi = _pushed = false;
    _rockPositionSmoother.emplace(_rock->GetTransform(), _rockSmoothTime);
    _bowlAnimator->SetSpeed(0.0f);
    const RockGenerator::GemType gem_type = _rock->GetComponent<RockBehaviour>()->CurrentGemType();
    if (_tooltipController) _tooltipController->Show("Fill the mold", 4);
    // Update moves _currentRatio during this wait, so _running has to be true before it.
    co_await HoldToFill::UntilFull(_currentRatio);

    _ringMoldedFx->Play();
    if (_pourLavaFx) _pourLavaFx->Stop();
    _smokeFx->Stop();
    // No wait separates this flag from the anchors and smoother set below, so Update does not see
    // _molded without the _ringPositionSmoother it then uses.
    _molded = true;
    ring_ = GetInst(gem_type);
    SetRingAnchors(RingGenerator::GetJewelTypeByShapeIndex(currentSelectedRingShape_));
    auto* placed = ring_->GetTransform();
    placed->SetPosition(_currentRingAnchors->at(0)->Position());
    placed->SetRotation(Engine::Rotations::Euler(-90.0f, 0.0f, 55.0f));
    _ringPositionSmoother.emplace(placed, _ringSmoothTime);
    // Update stops placing the metal once _molded is set, so this reset to the empty level lasts.
    _moltedMetal->SetLocalPosition(_moltedMetalAnchors.at(0)->LocalPosition());
    Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::Trigger(
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType::Success);
    co_await Engine::WaitForSeconds(_showingDuration);
    co_await HoldToFill::WhileHeld();
    _running = false;
}

// An index that matches no mould, such as -1, hides them all.
void MoldingManager::SelectRingShape(std::int32_t index) {
    currentSelectedRingShape_ = index;
    for (std::size_t i = 0; i < _molds.size(); ++i) _molds[i]->SetActive(static_cast<std::int32_t>(i) == index);
}

void MoldingManager::SelectJewelType(RingGenerator::JewelType jewel_type) {
    ShowGrid(_mountGrids.at(0), jewel_type == RingGenerator::JewelType::RING);
    ShowGrid(_mountGrids.at(1), jewel_type == RingGenerator::JewelType::NECKLACE);
}

// The same index picks the material and the stream; at() throws for one outside the tables.
// StopStreams also halts the newly chosen stream, which starts again on the next push in Update.
void MoldingManager::SelectRingMaterial(std::int32_t index) {
    const auto& lava = _lavaMaterials.at(static_cast<std::size_t>(index));
    _bowlMeshRenderer->SetSharedMaterial(lava);
    _planeMeshRenderer->SetSharedMaterial(lava);
    _pourLavaFx = _poorLavaFxs.at(static_cast<std::size_t>(index));
    StopStreams();
}

Engine::Ref<Engine::GameObject> MoldingManager::GetInst(RockGenerator::GemType gem_type) const {
    return _ringGenerator->GetRing(currentSelectedRingShape_, _meltingManager->CurrentSelectedRingMaterial(),
                                   static_cast<std::int32_t>(gem_type));
}

void MoldingManager::SetRingAnchors(RingGenerator::JewelType jewel_type) {
    switch (jewel_type) {
    case RingGenerator::JewelType::NECKLACE:
        // Keeps a pointer to the member list instead of a copy, so later changes to the list are
        // seen.
        _currentRingAnchors = &_necklaceAnchors;
        return;
    case RingGenerator::JewelType::RING:
        _currentRingAnchors = &_ringAnchors;
        return;
    }
    throw ArgumentOutOfRangeError("jewel_type", "Specified argument was out of the range of valid values.");
}

void MoldingManager::OnEnterUi() { _overUi = true; }

void MoldingManager::OnExitUi() { _overUi = false; }

void MoldingManager::Update() {
    if (!_running) return;
    _rockPositionSmoother->Update(_rockAnchor->Position());
    switch (HoldToFill::Step(_overUi, _pushed, _elapsed, _currentRatio, _duration)) {
    case HoldToFill::Edge::Pushed:
        // A push after the mould is full starts no stream, though StartStuff may still be waiting
        // for the release.
        if (!_molded) {
            _smokeFx->Play();
            if (_pourLavaFx) _pourLavaFx->Play();
        }
        break;
    case HoldToFill::Edge::Released:
        if (_pourLavaFx) _pourLavaFx->Stop();
        break;
    case HoldToFill::Edge::None:
        break;
    }
    // StartStuff set the animator's speed to zero, so the pose comes from the ratio passed here.
    _bowlAnimator->Play(kMoldState, 0, _currentRatio);
    if (_molded) {
        _ringPositionSmoother->Update(_currentRingAnchors->at(1)->Position());
    } else {
        // At a ratio of 0.25 the metal stands a quarter of the way from the empty anchor to the
        // full one.
        _moltedMetal->SetLocalPosition(Engine::Math::Lerp(_moltedMetalAnchors.at(0)->LocalPosition(),
                                                          _moltedMetalAnchors.at(1)->LocalPosition(), _currentRatio));
    }
}

void MoldingManager::StopStreams() const {
    for (const auto& stream : _poorLavaFxs) stream->Stop();
}

} // namespace Tirvane::Molding
