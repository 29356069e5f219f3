/*
 * Shows one model per upgrade level and drives the animators around it. Start matches the visible
 * model to the saved level; LevelUp hands the outgoing and incoming models to the store animator,
 * then advances the data.
 */
#include "game/workshop/DisplayUnitBehaviour.h"

namespace Tirvane::Workshop::DisplayUnits {

Engine::Ref<Engine::GameObject> DisplayUnitBehaviour::ModelAt(std::int32_t index) const {
    // An index without a model gives an empty Ref, so asking for the one after the last is
    // allowed.
    if (index < 0 || static_cast<std::size_t>(index) >= _levelModels.size()) return {};
    return _levelModels[static_cast<std::size_t>(index)];
}

void DisplayUnitBehaviour::Start() {
    const std::int32_t current = _displayUnitData->CurrentLevelIndex();
    for (std::size_t i = 0; i < _levelModels.size(); ++i) {
        if (_levelModels[i]) _levelModels[i]->SetActive(static_cast<std::int32_t>(i) == current);
    }
}

void DisplayUnitBehaviour::SetCanUseCash(bool is_max_level, bool can_use_cash) {
    // Reaching the maximum wins over affordability: 2 at the top level, else 0 when cash suffices
    // and 1 when not.
    _bttnAnimator->SetInteger("cash", is_max_level ? 2 : (can_use_cash ? 0 : 1));
}

void DisplayUnitBehaviour::LevelUp() {
    _mainAnimator->Play(_animationName);
    // Read before the data advances; afterwards both models would be one level too far on.
    const std::int32_t current = _displayUnitData->CurrentLevelIndex();
    if (_storeAnimator) {
        _storeAnimator->toHide = ModelAt(current);
        _storeAnimator->toShow = ModelAt(current + 1);
    }
    _displayUnitData->LevelUp();
}

} // namespace Tirvane::Workshop::DisplayUnits
