/*
 * Runs the game as one coroutine that never returns: the store opens once, then customer, craft,
 * sale and VIP progress repeat, with the store again when an upgrade can be bought. The longer
 * flows are static coroutines that receive a Ref to this object, and the loop awaits them in turn,
 * so a stage ends before the next begins. Presses arrive through polled click events or the input
 * manager's waits. The VIP-ready flag is shared by these stages and selects orders, prices and
 * views, so the moment it changes matters.
 */
#include "game/workshop/WorkshopManager.h"

#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/settings/Application.h"
#include "foundation/json/JSONNumberFormat.h"
#include "game/ads/AdsController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/customers/CustomerManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"
#include "game/ui/UiManager.h"
#include "game/utils/AssetFields.h"
#include "game/utils/BigIntFormatter.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/CameraBehaviour.h"
#include "game/workshop/WorkshopAnimator.h"
#include "game/workshop/WorkshopInputManager.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "monetization/rating/RatingPopUp.h"

#include <cmath>
#include <utility>

namespace Tirvane::Workshop {

namespace {

using Vip::VipManager;

// Replaces the first occurrence only. The marker must be in the text, since find would otherwise
// return npos and replace would throw.
void Replace(std::string& text, std::string_view marker, const std::string& value) {
    text.replace(text.find(marker), marker.size(), value);
}

} // namespace

void WorkshopManager::RingHolder::Set(const Engine::Ref<Engine::GameObject>& ring, RingGenerator::JewelType,
                                      std::int32_t price, const Customers::CustomerData& customer,
                                      const std::vector<std::string>& answers, std::int32_t answer_index) {
    if (customerNameField) customerNameField->SetText(customer.customerName);
    ringToSell = ring;
    const std::string shown = Utils::BigIntFormatter::Format(price);
    for (const auto& field : ringPrices) {
        if (field) field->SetText(shown);
    }
    if (multipliedRingPrice) {
        // Multiplied in 64 bits because five times a large price can leave the 32-bit range:
        // 500000000 gives 2500000000. The cast then brings the figure back to 32 bits for display.
        const auto multiplied = static_cast<std::int64_t>(price) * 5;
        multipliedRingPrice->SetText(Utils::BigIntFormatter::Format(Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(
            static_cast<double>(multiplied))));
    }
    // An empty row leaves the field's previous term in place, as there is no variant to draw.
    if (orderCompletedField && !answers.empty()) {
        std::string term(kAnswerTerm);
        Replace(term, "{0}", std::to_string(answer_index));
        // The two markers are filled in turn: answer index 2 and a drawn variant 1 give "Customer
        // reponse/2/1".
        Replace(term, "{1}", std::to_string(Engine::Random::Range(0, static_cast<std::int32_t>(answers.size()))));
        orderCompletedField->SetTerm(std::move(term));
    }
}

// A type other than the two listed, or a list too short for the index, gives an empty Ref, so
// callers must test the result.
Engine::Ref<Engine::Transform> WorkshopManager::RingHolder::GetAnchor(RingGenerator::JewelType jewel_type) const {
    const auto index = static_cast<std::size_t>(jewel_type);
    if (jewel_type != RingGenerator::JewelType::RING && jewel_type != RingGenerator::JewelType::NECKLACE) return {};
    return index < ringAnchors.size() ? ringAnchors[index] : Engine::Ref<Engine::Transform>();
}

// Five rows, one for each completion from 1 to 5, which SellSteps relies on when it limits the row
// index to 4. A variant added to a row widens the draw in RingHolder::Set, so it also needs a
// localised term.
WorkshopManager::WorkshopManager()
    : _ordersCompletion{
          {"I don’t think I asked for that", "I am not sure"},
          {"It’s ok", "Well… that’s ok!"},
          {"Nice jewel!", "Nicely done!"},
          {"Great work!", "So beautiful!"},
          {"I love it thank you!", "This jewel is amazing!"},
      } {}

void WorkshopManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (!object) return;
    // Each key is optional; a missing one keeps the value the field already has.
    if (object->Has("_valuePerBoost")) _valuePerBoost = object->Get("_valuePerBoost")->AsInt();
    if (object->Has("_soldRingWaitDuration")) _soldRingWaitDuration = object->Get("_soldRingWaitDuration")->AsFloat();
}

void WorkshopManager::Start() { StartCoroutine(Loop(Engine::Ref<WorkshopManager>(this))); }

// The parameter is copied into the coroutine's frame, so the loop keeps its own Ref across
// suspensions. The inner braces end each Routine's lifetime once it has been awaited.
Engine::Routine WorkshopManager::Loop(Engine::Ref<WorkshopManager> self) {
    Engine::Application::SetTargetFrameRate(60);
    self->_playerWallet->Init();
    self->_vipManager->Init();
    self->OpenStore(0);
    {
        Engine::Routine store = self->_workshopInputManager->WaitForStoreInput();
        co_await store;
    }
    for (;;) {
        self->_uiManager->CrossFade("start", 0.1f);
        self->_cameraBehaviour->SetTarget(self->_cameraAnchor);
        self->_ringOrderManager->Init();
        self->_ringOrderManager->UpdateAvailableOrders();
        {
            Engine::Routine pick = self->PickCustomer();
            co_await pick;
        }

        self->_vipManager->Hide();
        self->_workshopAnimator->HideAll();
        self->_orderBubble->Play("idle");
        {
            // The flag is read again here because declining a VIP order inside PickCustomer clears
            // it.
            Engine::Routine craft = self->_stoneCreationManager->CraftRing(VipManager::IsVipReady());
            co_await craft;
        }
        const Engine::Ref<Engine::GameObject> created = self->_stoneCreationManager->CreatedRing();

        self->_customerManager->PutAtSellPosition();
        // Checked before the sale because SoldRing destroys the jewel. A jewel that differs from
        // the order is still sold, but is not added to the book.
        if (self->IsValidOrder(created) && self->_ringOrderManager->IsBookOrder) {
            self->_ringbookManager->AddRing(created);
        }
        {
            Engine::Routine sale = self->TrySellRing(created, self->_stoneCreationManager->CurrentOrderCompletion(),
                                                     self->_customerManager->CurrentCustomer);
            co_await sale;
        }

        self->_customerManager->FinalizeOrder();
        {
            // Comes after the sale: the made jewel's price depends on whether VIP is ready, and
            // progress added earlier could change that. With a store bonus of 10 the call adds 35.
            Engine::Routine vip = self->_vipManager->AddVipProgress(
                self->_workshopUpgraderManager->GetVipBoostBonus() + ValuePerRing(), true);
            co_await vip;
        }

        // Passes at levels that are multiples of five, such as 5 and 10. The pop-up is not
        // awaited, so the loop goes on while it shows.
        if (self->_stoneCreationManager->CurrentPlayerLevel() % 5 == 0) {
            using Vorbex::Services::MetaGame::Rating::RatingPopUp;
            // The rating service refuses once the player has answered; that is no fault of the loop.
            RatingPopUp::ShowRatePopUp(kRatingTitle, kRatingMessage, kRatingLocation).Catch([](std::exception_ptr) {});
        }

        // With VIP ready the store is skipped and the next pass goes straight to the VIP customer.
        if (self->_workshopUpgraderManager->IsAnyUpgradeAvailable() && !VipManager::IsVipReady()) {
            self->OpenStore(0);
            Engine::Routine store = self->_workshopInputManager->WaitForStoreInput();
            co_await store;
        }
    }
}

void WorkshopManager::OpenStore(std::int32_t store_id) {
    // Remembered for CloseStore, which uses it to decide which view to return to.
    _storeId = store_id;
    _vipManager->Hide();
    _orderBubble->Play("idle");
    _workshopUpgraderManager->Open();
    _customerManager->ToggleRays(false);
    _uiManager->OpenStore();
}

void WorkshopManager::CloseStore() {
    // From the home view (1) the waiting customer's view is restored; after launch or a sale (0)
    // the workshop stays hidden, because the loop shows the next customer itself.
    if (_storeId == 1) {
        _workshopAnimator->ShowHome(VipManager::IsVipReady());
        _workshopAnimator->_tutoIsOn = false;
    } else if (_storeId == 0) {
        _workshopAnimator->HideAll();
    }
    _cameraBehaviour->SetTarget(_cameraAnchor);
    _workshopUpgraderManager->Close();
    _uiManager->CloseStore();
    // The home view's meter, order bubble and rays come back only after the store has closed,
    // undoing what OpenStore hid.
    if (_storeId == 1) {
        _vipManager->ShowIf();
        _orderBubble->Play(GetRequestStateName());
        _customerManager->ToggleRays(true);
    }
}

Engine::Routine WorkshopManager::WaitForHomeInput() { return _workshopInputManager->WaitForHomeInputs(); }

Engine::Routine WorkshopManager::PickCustomer() { return PickSteps(Engine::Ref<WorkshopManager>(this)); }

void WorkshopManager::ShowHome() {
    _vipManager->ShowIf();
    _orderBubble->Play(GetRequestStateName());
    _workshopAnimator->ShowHome(VipManager::IsVipReady());
}

Engine::Routine WorkshopManager::ShowOrder(Engine::Ref<WorkshopManager> self, bool is_vip) {
    const auto& order = *self->_ringOrderManager->CurrentOrder;
    // The price quoted here uses the caller's is_vip. The sale computes its own price later from
    // the finished jewel, so the two can differ when the jewel does not match the order.
    const std::int32_t price = self->GetPrice(order.rockMaterial, order.gemType, order.ringShape, order.ringMaterial, is_vip);
    Engine::Routine show = self->_customerManager->ShowCustomer(order, is_vip, price);
    co_await show;
    self->ShowHome();
}

// Shows one order and returns when crafting may begin. A regular order waits for the home inputs;
// a VIP order waits for accept or decline instead, and declining replaces it with a regular order
// that takes the usual home wait.
Engine::Routine WorkshopManager::PickSteps(Engine::Ref<WorkshopManager> self) {
    const bool isVip = VipManager::IsVipReady();
    self->_ringOrderManager->PickRandomOrder(isVip);
    {
        Engine::Routine show = ShowOrder(self, isVip);
        co_await show;
    }
    if (!isVip) {
        Engine::Routine home = self->WaitForHomeInput();
        co_await home;
        co_return;
    }

    // Local copies of the shared pointers keep both events alive and the same while the coroutine
    // is suspended.
    const auto accept = self->_getItClickEvent;
    const auto decline = self->_loseItClickEvent;
    accept->InitClick();
    decline->InitClick();
    // Availability is read once, before the wait, and is not refreshed while the offer is on
    // screen.
    self->_getVipRwdBttn->SetBool("available", self->_adsController->IsRewardedAvailable());
    while (!accept->Clicked && !decline->Clicked) co_await Engine::NextFrame{};
    self->_vipManager->Hide();
    self->_workshopAnimator->HideAll();
    self->_orderBubble->Play("idle");
    // Accept is tested first, so it wins if both were clicked in the same frame.
    if (accept->Clicked) {
        // The VIP order stands whatever the ad reports.
        Engine::Routine ad = self->_adsController->ShowRewarded("Get vip");
        co_await ad;
        co_return;
    }

    // The flag must fall before the new order is shown, since ShowHome and the later price read it
    // to choose between VIP and regular.
    VipManager::SetIsVipReady(false);
    self->_ringOrderManager->PickRandomOrder(false);
    {
        Engine::Routine show = ShowOrder(self, false);
        co_await show;
    }
    Engine::Routine home = self->WaitForHomeInput();
    co_await home;
}

Engine::Routine WorkshopManager::TrySellRing(Engine::Ref<Engine::GameObject> created_ring,
                                             std::int32_t current_order_completion,
                                             std::shared_ptr<Customers::CustomerData> current_customer) {
    return SellSteps(Engine::Ref<WorkshopManager>(this), std::move(created_ring), current_order_completion,
                     std::move(current_customer));
}

std::int32_t WorkshopManager::ScaleByCompletion(std::int32_t price, std::int32_t completion) {
    if (completion < 1 || completion > 4) return price;
    // Completion 3 gives 10 * 3 + 20 = 50 per cent, so 1000 becomes 500; at completion 1, 999
    // becomes 299 because the division truncates. The product is 64-bit so that a large price
    // cannot overflow before the division.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(price) * (10 * completion + 20) / 100);
}

// Prices the jewel, fills the panel, waits for a plain or rewarded sale, then destroys the jewel
// and pays. The price is fixed before the wait, so nothing reads the jewel's parts after SoldRing.
Engine::Routine WorkshopManager::SellSteps(Engine::Ref<WorkshopManager> self, Engine::Ref<Engine::GameObject> created_ring,
                                           std::int32_t completion, std::shared_ptr<Customers::CustomerData> customer) {
    self->_uiManager->SellRing();
    created_ring->GetTransform()->SetParent(nullptr);
    const auto rock = created_ring->GetComponentInChildren<RockBehaviour>(true);
    const auto ring = created_ring->GetComponentInChildren<RingBehaviour>(true);
    // A jewel without its gem or its setting is worth nothing.
    const std::int32_t price = rock && ring ? ScaleByCompletion(self->GetPrice(*rock, *ring), completion) : 0;

    self->_workshopAnimator->TrySell();
    // The lower limit of 1 keeps the subtraction from going negative and wrapping to a huge index:
    // completion 0 and 1 both give row 0, and 5 gives row 4.
    const auto row = static_cast<std::size_t>(std::max(completion, 1) - 1);
    // Stands in when there is no customer, so that Set always has an object to refer to.
    static const Customers::CustomerData nobody;
    const std::int32_t shape = ring ? ring->ShapeIndex() : 0;
    self->_ringToSellHolder.Set(created_ring, RingGenerator::GetJewelTypeByShapeIndex(shape), price,
                                customer ? *customer : nobody, self->_ordersCompletion[std::min<std::size_t>(row, 4)],
                                static_cast<std::int32_t>(row));
    const auto plain = self->_sellRingClickEvent;
    const auto rewarded = self->_sellRingRewardedClickEvent;
    plain->InitClick();
    rewarded->InitClick();
    self->_rwBttn->SetBool("available", self->_adsController->IsRewardedAvailable());

    while (!plain->Clicked && !rewarded->Clicked) co_await Engine::NextFrame{};
    std::int32_t multiplier = 1;
    // Plain is tested first here, so if both buttons were clicked in the same frame the jewel
    // sells at its single price without an ad.
    if (!plain->Clicked) {
        {
            Engine::Routine ad = self->_adsController->ShowRewarded("x5");
            co_await ad;
        }
        // A reward that arrives after the ad routine ended still counts.
        for (;;) {
            // Tested before the plain click, so a reward and a click seen in the same frame still
            // pay five times. Without a reward the loop keeps polling until the player takes the
            // plain sale.
            if (self->_adsController->LastRewardedSuccess()) {
                multiplier = 5;
                break;
            }
            if (plain->Clicked) break;
            co_await Engine::NextFrame{};
        }
    }

    self->SoldRing();
    {
        // The multiplier applies to the price already scaled by completion: 200 with a reward
        // earns 1000.
        Engine::Routine earn = self->_playerWallet->Earn(price * multiplier);
        co_await earn;
    }
    self->_cameraBehaviour->SetTarget(self->_cameraAnchor, 0.1f);
    self->_uiManager->SoldRing();
    co_await Engine::WaitForSeconds(self->_soldRingWaitDuration);
    self->_uiManager->ToggleNextBg();
}

Engine::Routine WorkshopManager::BuyVipBoost() { return BoostSteps(Engine::Ref<WorkshopManager>(this)); }

// Trades an ad for VIP progress while a customer waits at home. The bubble, buttons and meter are
// hidden for the ad, and the closing lines restore the bubble and buttons on either outcome.
Engine::Routine WorkshopManager::BoostSteps(Engine::Ref<WorkshopManager> self) {
    self->_orderBubble->Play("idle");
    self->_workshopAnimator->HideAll();
    self->_vipManager->Hide();
    {
        Engine::Routine ad = self->_adsController->ShowRewarded("buy_vip_boost_home");
        co_await ad;
    }
    // Without a reward no progress is added and the waiting order stays as it was.
    if (!self->_adsController->LastRewardedSuccess()) {
        self->_vipManager->ShowIf();
    } else {
        {
            Engine::Routine progress = self->_vipManager->AddVipProgress(self->_valuePerBoost, false);
            co_await progress;
        }
        // When this progress makes VIP ready, a VIP order is picked at once in place of the
        // regular one that was waiting.
        if (VipManager::IsVipReady()) {
            Engine::Routine pick = self->PickCustomer();
            co_await pick;
        }
    }
    self->_orderBubble->Play(self->GetRequestStateName());
    self->_workshopAnimator->ShowHome(VipManager::IsVipReady());
}

Engine::Routine WorkshopManager::OpenBook() { return BookSteps(Engine::Ref<WorkshopManager>(this)); }

Engine::Routine WorkshopManager::BookSteps(Engine::Ref<WorkshopManager> self) {
    // Set before the book opens; CloseBook clears it, and that alone ends the wait below.
    self->_bookIsOpen = true;
    self->_workshopAnimator->ShowBook();
    self->_ringbookManager->OpenBook();
    // The store's buttons are off while the book covers them and must be turned on again after the
    // wait.
    self->_workshopUpgraderManager->ToggleBttns(false);
    co_await Engine::WaitWhile([&self] { return self->_bookIsOpen; });
    self->_workshopAnimator->CloseBook();
    self->_ringbookManager->CloseBook();
    self->_workshopUpgraderManager->ToggleBttns(true);
}

Engine::Routine WorkshopManager::OpenNoAdsPopup() { return NoAdsSteps(Engine::Ref<WorkshopManager>(this)); }

Engine::Routine WorkshopManager::NoAdsSteps(Engine::Ref<WorkshopManager> self) {
    self->_workshopAnimator->HideAll();
    {
        Engine::Routine popup = self->_noAdsBehaviour->Open();
        co_await popup;
    }
    self->_workshopAnimator->ShowHome(VipManager::IsVipReady());
}

// All four properties must match the order exactly; a missing order, jewel, gem or setting counts
// as no match.
bool WorkshopManager::IsValidOrder(const Engine::Ref<Engine::GameObject>& created_ring) const {
    const auto& order = _ringOrderManager->CurrentOrder;
    if (!order || created_ring == nullptr) return false;
    const auto rock = created_ring->GetComponentInChildren<RockBehaviour>(true);
    const auto ring = created_ring->GetComponentInChildren<RingBehaviour>(true);
    if (rock == nullptr || ring == nullptr) return false;
    return rock->CurrentRockMaterial() == order->rockMaterial && rock->CurrentGemType() == order->gemType &&
           ring->ShapeIndex() == order->ringShape && ring->MaterialIndex() == order->ringMaterial;
}

std::string WorkshopManager::GetRequestStateName() const { return VipManager::IsVipReady() ? "RequestVIP" : "Request"; }

std::string WorkshopManager::GetPlayStateName() const { return VipManager::IsVipReady() ? "playVIP" : "play"; }

std::int32_t WorkshopManager::GetPrice(RockGenerator::RockMaterial rock_mat, RockGenerator::GemType gem_type,
                                       std::int32_t shape_index, std::int32_t mat_index, bool is_vip) const {
    // Single precision with this association, as the shipped prices were computed.
    const float r = RockGenerator::GetRockMaterialPriceMultiplier(rock_mat);
    const float g = RockGenerator::GetGemTypePriceMultiplier(gem_type);
    const float s = RingGenerator::GetShapePriceMultiplier(shape_index);
    const float m = RingGenerator::GetMaterialPriceMultiplier(mat_index);
    // The stone scales the whole sum, while gem, shape and material add to one. With illustrative
    // multipliers of 2 for the stone and 0.5, 0.25 and 0.25 for the others, the base is 200 * 2 =
    // 400.
    const float base = (r * 100.0f) * (((g + s) + m) + 1.0f);

    std::int32_t bonus = 0;
    switch (RingGenerator::GetJewelTypeByShapeIndex(shape_index)) {
    case RingGenerator::JewelType::RING: bonus += _workshopUpgraderManager->GetRingPercentSellBonus(); break;
    case RingGenerator::JewelType::NECKLACE: bonus += _workshopUpgraderManager->GetNecklacePercentSellBonus(); break;
    }
    // The jewel and customer bonuses are summed, not compounded: 10 and 15 per cent on a base of
    // 400 give 400 + 100 = 500, where compounding would give 506.
    bonus += is_vip ? _workshopUpgraderManager->GetVipPercentSellBonus()
                    : _workshopUpgraderManager->GetRegularCustomerPercentSellBonus();

    const float price = bonus != 0 ? base + (base * static_cast<float>(bonus)) / 100.0f : base;
    // Fractions are dropped, so 499.9 pays 499.
    return Vorbex::Libs::JSON::SaturatingCast<std::int32_t>(std::floor(static_cast<double>(price)));
}

std::int32_t WorkshopManager::GetPrice(const RockBehaviour& rock_behaviour, const RingBehaviour& ring_behaviour) const {
    // Whether VIP applies is read at the time of the call, so the flag must still be the one the
    // order was made under.
    return GetPrice(rock_behaviour.CurrentRockMaterial(), rock_behaviour.CurrentGemType(), ring_behaviour.ShapeIndex(),
                    ring_behaviour.MaterialIndex(), VipManager::IsVipReady());
}

// Ends the jewel's life, so its order check and price must already be done. The holder may be
// empty, in which case the effect and the view change still happen.
void WorkshopManager::SoldRing() {
    PlaySellFx();
    if (_ringToSellHolder.ringToSell != nullptr) Engine::Object::Destroy(_ringToSellHolder.ringToSell);
    _workshopAnimator->HideAll();
}

void WorkshopManager::PlaySellFx() {
    if (_sellFx) _sellFx->Play();
}

} // namespace Tirvane::Workshop
