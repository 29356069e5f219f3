/*
 * Passes values from its caller on to the button's texts, icon and animator, and keeps no copy of
 * them.
 */
#include "game/upgrades/UpgradeBttnBehaviour.h"

#include <string>

namespace Tirvane::Upgrades {

void UpgradeBttnBehaviour::SetPrice(std::int32_t value) {
    // Every field shows the same number; an empty list shows none.
    for (auto& field : _priceFields) field->SetText(std::to_string(value));
}

void UpgradeBttnBehaviour::SetIsOrder(bool value) { _bookIcon->SetActive(value); }

void UpgradeBttnBehaviour::Selected(bool value) { _mainAnimator->SetBool("selected", value); }

void UpgradeBttnBehaviour::CrossFade(std::string_view state_name, float normalized_transition_duration) {
    _mainAnimator->CrossFade(state_name, normalized_transition_duration);
}

} // namespace Tirvane::Upgrades
