#pragma once

#include "backend/application/Application.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/sequence/Sequence.h"
#include "rewards/chest/ChestComponent.h"
#include "rewards/chest/OpenChest.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Dovix::Template::Chests::UserChests {

using UserChestPtr = std::shared_ptr<Vorbex::Services::MetaGame::Chest::UserChest>;

// "{0:D2}h:{1:D2}m": the span's hours part (0 to 23) and minutes.
std::string FreeWaitText(std::chrono::milliseconds span);
// "Need to wait : " + "{0:D2}h:{1:D2}m:{2:D2}s".
std::string CountdownText(std::chrono::milliseconds span);

// An owned chest: the closed view (free wait and opening price), or once activated a countdown ticking every real
// second with the acceleration price, and the claim once the time is over.
class CustomChestComponent : public Vorbex::Services::MetaGame::Chest::Plexa::ChestComponent {
public:
    CustomChestComponent() = default;
    // A copy shares no running countdown.
    CustomChestComponent(const CustomChestComponent& other);
    explicit CustomChestComponent(const UserChestPtr& chest) { Init(chest); }

    void Init(const UserChestPtr& chest) override;
    void ActivateChest() override;
    // Pays the premium price and opens the chest.
    void OpenChest();
    // Opens the chest for free once its time is over.
    void ClaimChest();
    void OnDisable() override;

    const std::shared_ptr<Vorbex::Services::DevTools::Sequence>& CountdownSequence() const { return _sequence; }

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nbTimeRemaining;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Text> nbCurrencyToOpen;
    Engine::Ref<Engine::Button> activationButton;
    Engine::Ref<Engine::Text> nbTimeBeforeUnlockFree;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Button> accelerateButton;

private:
    void ShowClosed();
    void ShowActivated();
    void UpdateCountdown();
    void ShowPrice(double (Vorbex::Services::MetaGame::Chest::UserChest::*price)(
        const std::shared_ptr<Vorbex::Services::Nimbrel::Application>&) const);
    void LogOpened(const std::string& firstLine,
                   const std::vector<std::shared_ptr<Vorbex::Services::MetaGame::Chest::OpenChest>>& opened);

    std::shared_ptr<Vorbex::Services::Nimbrel::Application> _application;
    std::shared_ptr<Vorbex::Services::DevTools::Sequence> _sequence;
};

// The player's slot record as CustomChestComponent copies.
class CustomUserChestsContainerComponent : public Vorbex::Services::MetaGame::Chest::Plexa::ChestsContainerComponent {
public:
    void InitChest(const UserChestPtr& chest) override;
};

} // namespace Dovix::Template::Chests::UserChests
