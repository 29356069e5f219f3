#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerData.h"
#include "game/customers/CustomerNameData.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"
#include "platform/localisation/LocalisedText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Customers {

// Puts a person behind each order: the regular customer drawn at random or the waiting VIP customer, the figure
// walking in and out, the order bubble, and which VIP customer comes next (saved across runs).
class CustomerManager : public Engine::Behaviour {
public:
    using AvailableRingInfo = Ringbook::RingOrderManager::AvailableRingInfo;

    static constexpr std::string_view kCurrentVipIndexKey = "CURRENT_VIP_INDEX";
    // {"_customerDatas": [customer...], "_vipDatas": [...], "_chineseVipDatas": [...],
    //  "_menNames": ["..."], "_womenNames": ["..."], "_lerpDuration": s, "_delayToShowRays": s}
    static constexpr std::string_view kSettingsPath = "Customers/CustomerManager";
    static constexpr std::string_view kVipNameTerm = "VIP name/";
    static constexpr std::string_view kRequestTerm = "Customer request/{0}";

    Engine::Ref<Ringbook::RingbookManager> _ringbookManager;
    std::vector<std::shared_ptr<CustomerData>> _customerDatas;
    std::vector<std::shared_ptr<CustomerData>> _vipDatas;
    std::vector<std::shared_ptr<CustomerData>> _chineseVipDatas;
    bool _showDebugCustomer = false;
    std::shared_ptr<CustomerData> _debugCustomer;
    Engine::Ref<Engine::Transform> _customerAnchorFrom;
    Engine::Ref<Engine::Transform> _customerAnchorShop;
    Engine::Ref<Engine::Transform> _customerAnchorOutOfShop;
    Engine::Ref<Engine::Transform> _customerSellAnchor;
    // [0] ring order, [1] necklace order.
    std::vector<Engine::Ref<Engine::GameObject>> _jewelTypeHolders;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRocks;
    std::vector<Engine::Ref<Engine::Image>> _finalRingRings;
    float _lerpDuration = 1.0f;
    std::shared_ptr<CustomerNameData> _menNames = std::make_shared<CustomerNameData>();
    std::shared_ptr<CustomerNameData> _womenNames = std::make_shared<CustomerNameData>();
    Engine::Ref<Platform::Localisation::LocalisedText> _orderField;
    Engine::Ref<Engine::Text> _priceField;
    std::vector<Engine::Ref<Engine::Text>> _customerNameFields;
    std::vector<Engine::Ref<Engine::Text>> _customerTitleFields;
    // Triggers "show" and "hide", bool "is_vip".
    Engine::Ref<Engine::Animator> _lightRayAnimator;
    std::vector<Engine::Ref<Engine::Image>> _customerPortraits;
    std::vector<Engine::Ref<Engine::Image>> _incomingVipPortraits;
    std::vector<Engine::Ref<Engine::Text>> _incomingVipNames;
    Engine::Ref<Engine::Animator> _orderBubble;
    bool _showingCustomer = false;
    bool _currentIsVip = false;
    Engine::Ref<Engine::GameObject> _lastCustomer;
    // The English wording of the request terms; only their count is read.
    std::vector<std::string> _orders;
    std::shared_ptr<CustomerData> CurrentCustomer;
    Engine::Ref<Engine::GameObject> _testCustomer;
    float _delayToShowRays = 0.5f;

    CustomerManager();

    // The designer data from the asset at kSettingsPath, when there is one.
    void Awake() override;
    // The first run chooses the VIP customer here, before any VIP order.
    void Start() override;

    // -1 until a VIP customer was chosen; every write is saved at once.
    static std::int32_t CurrentVipIndex();
    static void SetCurrentVipIndex(std::int32_t value);

    Engine::Routine ShowCustomer(AvailableRingInfo ring_info, bool is_vip, std::int32_t price);
    void PutAtSellPosition();
    void FinalizeOrder();
    void ToggleRays(bool value);

    std::shared_ptr<CustomerData> GetRandomCustomer(bool isVip) const;
    // The VIP list of the current language.
    const std::vector<std::shared_ptr<CustomerData>>& GetVipDatas() const;
    void SetName(CustomerData& customer_data) const;
    void SetupUi(const AvailableRingInfo& ring_info, std::int32_t price);
    void SetupIncomingPortraits();
    Engine::Routine EnterShop(Engine::Ref<Engine::GameObject> customer);
    Engine::Routine LeaveShop(Engine::Ref<Engine::GameObject> customer);

    void TestEnterShop();
    void TestLeaveShop();

private:
    Engine::Ref<Engine::GameObject> MakeFigure(const CustomerData& customer) const;
    Engine::Routine Walk(Engine::Ref<Engine::GameObject> customer, Engine::Vector3 from, Engine::Vector3 to);
    Engine::Routine ShowRaysLater();
    void DrawVipIndex();

    Engine::Coroutine raysRoutine_;
};

} // namespace Tirvane::Customers
