#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "rewards/chest/UserChest.h"
#include "shop/scene/ShopSceneObjects.h"

#include <memory>
#include <string_view>

namespace Vorbex::Services::MetaGame::Chest::Plexa {

// One owned chest on screen. Activation and acceleration go through the offline chest controller.
class ChestComponent : public Engine::Behaviour {
public:
    ChestComponent() = default;
    explicit ChestComponent(const std::shared_ptr<UserChest>& chest) { Init(chest); }

    virtual void Init(const std::shared_ptr<UserChest>& chest);
    virtual void ActivateChest();
    // A refusal is a Shop info line.
    virtual void AccelerateChest();

    const std::shared_ptr<UserChest>& GetUserChest() const { return _userChest; }

protected:
    std::shared_ptr<UserChest> _userChest;
};

// Creates one copy of ChestTemplate under ChestsContainer per chest of the player's slot record when it starts.
class ChestsContainerComponent : public Engine::Behaviour {
public:
    static constexpr std::string_view kNoTemplate = "Chest Template was not defined";
    static constexpr std::string_view kNoComponent = "The Chest Template does not have a ChestComponent script attached";

    void Start() override;
    virtual void InitChest(const std::shared_ptr<UserChest>& chest);

    Engine::Ref<Engine::GameObject> ChestsContainer;
    Engine::Ref<Engine::GameObject> ChestTemplate;

protected:
    // An active copy of the template under the container, by its component T; `missing` is thrown without one.
    template <class T>
    Engine::Ref<T> CreateCopy(std::string_view missing) const {
        auto component = Shop::ShopSceneObjects::InstantiateWith<T>(ChestTemplate, ChestsContainer, missing);
        component->GetGameObject()->SetActive(true);
        return component;
    }
};

} // namespace Vorbex::Services::MetaGame::Chest::Plexa
