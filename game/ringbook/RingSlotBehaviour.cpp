/*
 * Switches the parts of one book slot between covered, uncovered and collectable. `SetRing` comes
 * first, because it covers the slot and stores the jewel type that `IsCollected` later uses to
 * pick the part to reveal. Objects and images that are not assigned are skipped.
 */
#include "game/ringbook/RingSlotBehaviour.h"

#include <cstddef>

namespace Tirvane::Ringbook {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void RingSlotBehaviour::ClickCollect() {
    if (OnClickCollect) OnClickCollect();
}

// Leaves the buttons as they were, so the caller sets them afterwards through `IsCollected` or
// `SetBttnsStates`.
void RingSlotBehaviour::SetRing(RingGenerator::JewelType jewel_type, const std::shared_ptr<Engine::Sprite>& gem_sprite,
                                const std::shared_ptr<Engine::Sprite>& ring_sprite) {
    _jewelType = jewel_type;
    Show(_unknownSceneObject, true);
    for (const auto& holder : _jewelTypeHolders) Show(holder, false);
    for (const auto& image : _rockImgs) {
        if (image) image->SetSprite(gem_sprite);
    }
    for (const auto& image : _ringImgs) {
        if (image) image->SetSprite(ring_sprite);
    }
}

void RingSlotBehaviour::IsCollected() {
    Show(_unknownSceneObject, false);
    // Any type other than `RING` selects part 1. `SetRing` has hidden the holders before, so a
    // reused slot does not show both parts.
    const auto part = static_cast<std::size_t>(_jewelType == RingGenerator::JewelType::RING ? 0 : 1);
    if (part < _jewelTypeHolders.size()) Show(_jewelTypeHolders[part], true);
    SetBttnsStates(false, false);
}

void RingSlotBehaviour::SetBttnsStates(bool /*unlock*/, bool collect) {
    Show(_unlockBttnSceneObject, false);
    Show(_collectBttnSceneObject, collect);
}

void RingSlotBehaviour::ReadyToCollect() { SetBttnsStates(false, true); }

void RingSlotBehaviour::ToDo() { SetBttnsStates(false, false); }

} // namespace Tirvane::Ringbook
