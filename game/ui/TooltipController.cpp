/*
 * Shows a tip for one crafting phase and hides it on the next press or release of pointer button
 * 0. Show raises _shown, which Update needs before it reacts to input, and Hide lowers it.
 * SetRingInfo fills the order's pictures separately and neither opens nor closes the tip.
 */
#include "game/ui/TooltipController.h"

#include "engine/input/Input.h"
#include "game/crafting/RingGenerator.h"

#include <cstddef>

namespace Tirvane::Ui {

const std::int32_t TooltipController::ShowTrigger = Engine::Animator::StringToHash("show");

void TooltipController::Update() {
    // The release counts too, so a tip shown while the pointer is held goes when it lifts.
    if (_shown && (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetMouseButtonUp(0))) Hide();
}

void TooltipController::Show(const std::string& tip, std::int32_t phase_index) {
    _shown = true;
    _mainAnimator->SetTrigger(ShowTrigger);
    _tipField->SetTerm(tip);
    TogglePhase(phase_index);
}

void TooltipController::TogglePhase(std::int32_t index) {
    // Exactly the matching object stays on: with three phases, index 1 leaves the second, and -1
    // turns all off.
    for (std::size_t i = 0; i < _phases.size(); ++i) _phases[i]->SetActive(static_cast<std::int32_t>(i) == index);
}

void TooltipController::Hide() {
    _shown = false;
    _mainAnimator->CrossFade("idle", 0.1f);
}

void TooltipController::SetRingInfo(const Ringbook::RingOrderManager::AvailableRingInfo& ring_info) {
    for (auto& image : _rawRockImgs) image->SetSprite(_ringOrderManager->GetRawRockSprite(ring_info.rockMaterial));
    // Any type other than RING uses the second holder; at() throws if the list has fewer than two.
    const bool ring = ring_info.jewelType == RingGenerator::JewelType::RING;
    _jewelTypeHolders.at(0)->SetActive(ring);
    _jewelTypeHolders.at(1)->SetActive(!ring);
    // One gem sprite serves both the finished jewel and the sharpened rock, so the two match.
    const auto gem = _ringbookManager->GetGemSprite(ring_info.gemType, ring_info.rockMaterial);
    for (auto& image : _finalRingRocks) image->SetSprite(gem);
    _sharpenedRockImg->SetSprite(gem);
    const auto jewel = _ringbookManager->GetRingSprite(ring_info.ringShape, ring_info.ringMaterial);
    for (auto& image : _finalRingRings) image->SetSprite(jewel);
    _rockPatternImg->SetSprite(_ringOrderManager->GetShapePatternSrite(ring_info.gemType));
    _ingotsImg->SetSprite(_ringOrderManager->GetRingMaterialSprite(ring_info.ringMaterial));
    _ringShapeImg->SetSprite(_ringOrderManager->GetRingShapeSprite(ring_info.ringShape, ring_info.ringMaterial));
}

} // namespace Tirvane::Ui
