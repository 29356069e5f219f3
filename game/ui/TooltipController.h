/*
 * Holds the tip's shown state and the scene objects it draws into. The managers supply sprites,
 * SetRingInfo spreads them over the images, and Show picks the phase object. The references a
 * method uses must be set before it is called.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"
#include "platform/localisation/LocalisedText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tirvane::Ui {

// The station tip with the summary of the order; it goes at the first touch.
class TooltipController : public Engine::Behaviour {
public:
    // Source of the gem and finished jewel sprites.
    Engine::Ref<Ringbook::RingbookManager> _ringbookManager;
    // Source of the raw rock, cut pattern, ingot and shape sprites.
    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<Engine::Animator> _mainAnimator;
    // Receives a localisation term, not finished text.
    Engine::Ref<Platform::Localisation::LocalisedText> _tipField;
    // All of these get the same sprite, chosen by the rock material.
    std::vector<Engine::Ref<Engine::Image>> _rawRockImgs;
    Engine::Ref<Engine::Image> _rockPatternImg;
    Engine::Ref<Engine::Image> _sharpenedRockImg;
    Engine::Ref<Engine::Image> _ingotsImg;
    Engine::Ref<Engine::Image> _ringShapeImg;
    // [0] ring, [1] necklace.
    std::vector<Engine::Ref<Engine::GameObject>> _jewelTypeHolders;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRocks;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRings;
    // One per crafting phase.
    std::vector<Engine::Ref<Engine::GameObject>> _phases;
    static const std::int32_t ShowTrigger;
    // True from Show until Hide; while false, Update ignores the pointer.
    bool _shown = false;

    void Update() override;

    void Show(const std::string& tip, std::int32_t phase_index);
    // Also usable without Show: it changes the phase objects but not _shown or the text.
    void TogglePhase(std::int32_t index);
    void Hide();
    void SetRingInfo(const Ringbook::RingOrderManager::AvailableRingInfo& ring_info);
};

} // namespace Tirvane::Ui
