#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Image.h"
#include "game/crafting/RingGenerator.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tirvane::Ringbook {

// One entry position of the book page.
class RingSlotBehaviour : public Engine::Behaviour {
public:
    // Run by the slot's collect button.
    std::function<void()> OnClickCollect;
    // [0] ring, [1] necklace.
    std::vector<Engine::Ref<Engine::GameObject>> _jewelTypeHolders;
    std::vector<Engine::Ref<Engine::Image>> _ringImgs;
    std::vector<Engine::Ref<Engine::Image>> _rockImgs;
    Engine::Ref<Engine::GameObject> _unlockBttnSceneObject;
    Engine::Ref<Engine::GameObject> _collectBttnSceneObject;
    // Covers an entry not collected yet.
    Engine::Ref<Engine::GameObject> _unknownSceneObject;
    RingGenerator::JewelType _jewelType = RingGenerator::JewelType::RING;

    void ClickCollect();
    // Shows the entry covered, with its pictures.
    void SetRing(RingGenerator::JewelType jewel_type, const std::shared_ptr<Engine::Sprite>& gem_sprite,
                 const std::shared_ptr<Engine::Sprite>& ring_sprite);
    // Uncovered, with the part of its jewel type; no buttons.
    void IsCollected();
    // The unlock button is always hidden.
    void SetBttnsStates(bool unlock, bool collect);
    void ReadyToCollect();
    void ToDo();
};

} // namespace Tirvane::Ringbook
