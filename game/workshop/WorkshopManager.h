#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/crafting/RingGenerator.h"
#include "game/crafting/RockGenerator.h"
#include "game/ui/ClickEvent.h"
#include "platform/localisation/LocalisedText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane {
class AdsController;
class NoAdsBehaviour;
class PlayerWallet;
class RingBehaviour;
class RockBehaviour;
class StoneCreationManager;
} // namespace Tirvane
namespace Tirvane::Customers {
class CustomerData;
class CustomerManager;
} // namespace Tirvane::Customers
namespace Tirvane::Ringbook {
class RingbookManager;
class RingOrderManager;
} // namespace Tirvane::Ringbook
namespace Tirvane::Ui {
class UiManager;
}
namespace Tirvane::Vip {
class VipManager;
}
namespace Tirvane::WorkshopCamera {
class CameraBehaviour;
}

namespace Tirvane::Workshop {

class WorkshopAnimator;
class WorkshopInputManager;
class WorkshopUpgraderManager;

// The game's endless loop: the store at launch, then for ever a customer and an order, the craft, the sale with its
// price, the VIP progress, the rating prompt and the store again when an upgrade can be bought. It also owns the
// prices, the sale panel and the home view's side flows (VIP boost, ring book, no-ads offer).
class WorkshopManager : public Engine::Behaviour {
public:
    // {"_valuePerBoost": progress, "_soldRingWaitDuration": seconds}
    static constexpr std::string_view kSettingsPath = "Workshop/WorkshopManager";
    static constexpr const char* kRatingTitle = "Do you enjoy your time in Tirvane maker?";
    static constexpr const char* kRatingMessage =
        "Please, rate us on the store to help improving the game! We would love to read your thoughts.";
    static constexpr const char* kRatingLocation = "End game";
    static constexpr const char* kAnswerTerm = "Customer reponse/{0}/{1}";

    // The sale panel.
    class RingHolder {
    public:
        // [0] ring, [1] necklace.
        std::vector<Engine::Ref<Engine::Transform>> ringAnchors;
        std::vector<Engine::Ref<Engine::Text>> ringPrices;
        Engine::Ref<Engine::Text> multipliedRingPrice;
        Engine::Ref<Engine::Text> customerNameField;
        Engine::Ref<Platform::Localisation::LocalisedText> orderCompletedField;
        Engine::Ref<Engine::GameObject> ringToSell;

        // The answer is a variant drawn from the row, shown by its term.
        void Set(const Engine::Ref<Engine::GameObject>& ring, RingGenerator::JewelType jewel_type, std::int32_t price,
                 const Customers::CustomerData& customer, const std::vector<std::string>& answers,
                 std::int32_t answer_index);
        Engine::Ref<Engine::Transform> GetAnchor(RingGenerator::JewelType jewel_type) const;
    };

    Engine::Ref<WorkshopCamera::CameraBehaviour> _cameraBehaviour;
    Engine::Ref<Engine::Transform> _cameraAnchor;
    Engine::Ref<Ringbook::RingbookManager> _ringbookManager;
    Engine::Ref<Customers::CustomerManager> _customerManager;
    Engine::Ref<AdsController> _adsController;
    Engine::Ref<PlayerWallet> _playerWallet;
    Engine::Ref<Vip::VipManager> _vipManager;
    Engine::Ref<RockGenerator> _rockGenerator;
    Engine::Ref<RingGenerator> _ringGenerator;
    Engine::Ref<StoneCreationManager> _stoneCreationManager;
    Engine::Ref<Ringbook::RingOrderManager> _ringOrderManager;
    Engine::Ref<Ui::UiManager> _uiManager;
    std::shared_ptr<Ui::ClickEvent> _sellRingClickEvent;
    std::shared_ptr<Ui::ClickEvent> _sellRingRewardedClickEvent;
    std::shared_ptr<Ui::ClickEvent> _getItClickEvent;
    std::shared_ptr<Ui::ClickEvent> _loseItClickEvent;
    // Bool "available".
    Engine::Ref<Engine::Animator> _rwBttn;
    Engine::Ref<Engine::Animator> _getVipRwdBttn;
    Engine::Ref<WorkshopAnimator> _workshopAnimator;
    // States "idle", "Request", "RequestVIP".
    Engine::Ref<Engine::Animator> _orderBubble;
    RingHolder _ringToSellHolder;
    Engine::Ref<NoAdsBehaviour> _noAdsBehaviour;
    std::int32_t _valuePerBoost = 0;
    // The answer variants by completion points minus one; only each row's length is read.
    std::vector<std::vector<std::string>> _ordersCompletion;
    Engine::Ref<WorkshopUpgraderManager> _workshopUpgraderManager;
    Engine::Ref<WorkshopInputManager> _workshopInputManager;
    // 0 at launch and after a sale, 1 from the home view.
    std::int32_t _storeId = 0;
    bool _bookIsOpen = false;
    float _soldRingWaitDuration = 0.0f;
    Engine::Ref<Engine::ParticleSystem> _sellFx;

    WorkshopManager();

    // The designer values from the asset at kSettingsPath, when there is one.
    void Awake() override;
    // Starts the endless loop.
    void Start() override;

    // The VIP progress every sold jewel adds before the store's bonus.
    static constexpr std::int32_t ValuePerRing() { return 25; }

    void OpenStore(std::int32_t store_id);
    void CloseStore();
    Engine::Routine WaitForHomeInput();
    Engine::Routine PickCustomer();
    Engine::Routine TrySellRing(Engine::Ref<Engine::GameObject> created_ring, std::int32_t current_order_completion,
                                std::shared_ptr<Customers::CustomerData> current_customer);
    Engine::Routine BuyVipBoost();
    Engine::Routine OpenBook();
    void CloseBook() { _bookIsOpen = false; }
    Engine::Routine OpenNoAdsPopup();
    bool IsValidOrder(const Engine::Ref<Engine::GameObject>& created_ring) const;
    std::string GetRequestStateName() const;
    std::string GetPlayStateName() const;
    // The order's price.
    std::int32_t GetPrice(RockGenerator::RockMaterial rock_mat, RockGenerator::GemType gem_type,
                          std::int32_t shape_index, std::int32_t mat_index, bool is_vip) const;
    // The made jewel's price; a VIP one while the VIP meter is full.
    std::int32_t GetPrice(const RockBehaviour& rock_behaviour, const RingBehaviour& ring_behaviour) const;
    // The price for completion points 1 to 4: 30 to 60 per cent, truncated; whole for 5.
    static std::int32_t ScaleByCompletion(std::int32_t price, std::int32_t completion);
    void SoldRing();
    void PlaySellFx();

private:
    static Engine::Routine Loop(Engine::Ref<WorkshopManager> self);
    static Engine::Routine PickSteps(Engine::Ref<WorkshopManager> self);
    static Engine::Routine SellSteps(Engine::Ref<WorkshopManager> self, Engine::Ref<Engine::GameObject> created_ring,
                                     std::int32_t completion, std::shared_ptr<Customers::CustomerData> customer);
    static Engine::Routine BoostSteps(Engine::Ref<WorkshopManager> self);
    static Engine::Routine BookSteps(Engine::Ref<WorkshopManager> self);
    static Engine::Routine NoAdsSteps(Engine::Ref<WorkshopManager> self);
    // The customer of the current order walks in, then the home view shows.
    static Engine::Routine ShowOrder(Engine::Ref<WorkshopManager> self, bool is_vip);
    void ShowHome();
};

} // namespace Tirvane::Workshop
