/*
 * Loads the customer lists, picks who visits the shop, fills the interface with their name,
 * portrait and request, and walks their figure in and out. The next VIP is chosen ahead of time
 * and saved as an index, so that the portraits announcing them and the later visit agree;
 * finishing a VIP order draws the next one. Awake fills the lists that Start and all later calls
 * read. The walks are coroutines that carry their own handle to the figure, so one customer can
 * leave while another arrives.
 */
#include "game/customers/CustomerManager.h"

#include "backend/save/DataSave.h"
#include "engine/math/Random.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "game/utils/AssetFields.h"
#include "platform/localisation/Localisation.h"

#include <algorithm>
#include <cstddef>

namespace Tirvane::Customers {

namespace {

using Vorbex::Services::CustomUserData::DataSave;

constexpr std::string_view kChinese = "Chinese";

// A missing key or a value that is no array gives an empty list. Entries that are not objects are
// dropped, so the list holds no null records: three entries with one plain number among them give
// two customers.
std::vector<std::shared_ptr<CustomerData>> ReadCustomers(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& object,
                                                         std::string_view key) {
    std::vector<std::shared_ptr<CustomerData>> customers;
    if (!object->Has(key) || !object->Get(key)->IsArray()) return customers;
    for (const auto& item : object->Get(key)->Children())
        if (auto customer = CustomerData::FromJson(item->IsObject() ? item->AsObject() : nullptr))
            customers.push_back(std::move(customer));
    return customers;
}

// For a VIP, originalCustomerName is part of a translation key, not the text shown; changing it in
// the data needs a matching term.
std::string VipName(const CustomerData& customer) {
    return Platform::Localisation::Localisation::GetTranslation(std::string(CustomerManager::kVipNameTerm) +
                                                                customer.originalCustomerName);
}

// Unassigned widgets are skipped, so a scene may leave entries of these lists empty.
template <class T>
void ForEach(const std::vector<Engine::Ref<T>>& widgets, const auto& action) {
    for (const auto& widget : widgets)
        if (widget) action(*widget);
}

} // namespace

// SetupUi uses only the number of these sentences: it draws from 0 to 15 for the sixteen here and
// shows the translated term of that number. A sentence added here therefore needs a term too.
CustomerManager::CustomerManager()
    : _orders{
          "Hello, I need a jewel like this for my wedding!",
          "Hi, could you craft me this trendy jewel?",
          "I love your jewels! Could you make me this one?",
          "Hi, I saw your jewels on Insta, may I order this one?",
          "Hello, my grandma had a jewel like this, could you craft it for me?",
          "You are my mother favorite jeweler, please craft me this one!",
          "I had a pay increase! Please craft me this beautiful jewel!",
          "I need a gift for my daughter, please craft me this jewel!",
          "My grandma is turning 90 years old, I need an amazing gift!",
          "I liked your frontage, can you craft a jewel like this for me?",
          "It is my mother birthday, please craft this jewel for her!",
          "I love your jewels so much, do you have this one?",
          "Hi, I would love a jewel like this!",
          "A famous singer posted a picture wearing this jewel, I want the very same!",
          "I saw this jewel on a movie star's page, do you have it?",
          "I need a gift for my fiance, could you craft this jewel?",
      } {}

// Without the settings object everything keeps its initial value. The two durations are replaced
// only when their keys are present.
void CustomerManager::Awake() {
    const auto object = Utils::LoadAssetObject(kSettingsPath);
    if (!object) return;
    _customerDatas = ReadCustomers(object, "_customerDatas");
    _vipDatas = ReadCustomers(object, "_vipDatas");
    _chineseVipDatas = ReadCustomers(object, "_chineseVipDatas");
    _menNames->names = Utils::ReadTexts(object, "_menNames");
    _womenNames->names = Utils::ReadTexts(object, "_womenNames");
    if (object->Has("_lerpDuration")) _lerpDuration = object->Get("_lerpDuration")->AsFloat();
    if (object->Has("_delayToShowRays")) _delayToShowRays = object->Get("_delayToShowRays")->AsFloat();
}

void CustomerManager::Start() { SetupIncomingPortraits(); }

// The value -1 stands for no VIP chosen yet.
std::int32_t CustomerManager::CurrentVipIndex() {
    return DataSave::Get<std::int32_t>(std::string(kCurrentVipIndexKey), -1);
}

void CustomerManager::SetCurrentVipIndex(std::int32_t value) {
    DataSave::Set<std::int32_t>(std::string(kCurrentVipIndexKey), value);
}

// The saved index is shared by both lists. After a language change the same number can mean
// another person or lie past the end, so it has to be checked against the list returned here.
const std::vector<std::shared_ptr<CustomerData>>& CustomerManager::GetVipDatas() const {
    return Platform::Localisation::Localisation::CurrentLanguage() == kChinese ? _chineseVipDatas : _vipDatas;
}

void CustomerManager::DrawVipIndex() {
    SetCurrentVipIndex(Engine::Random::Range(0, static_cast<std::int32_t>(GetVipDatas().size())));
}

void CustomerManager::SetupIncomingPortraits() {
    const auto& vips = GetVipDatas();
    if (vips.empty()) return;
    // An index the list no longer holds (shorter designer data than the save's) counts as none chosen.
    const auto index = CurrentVipIndex();
    // With four VIPs, a saved 6 or the initial -1 leads to a new draw. The index is read again
    // below because the draw replaces the saved one.
    if (index < 0 || static_cast<std::size_t>(index) >= vips.size()) DrawVipIndex();
    const auto& vip = *vips[static_cast<std::size_t>(CurrentVipIndex())];
    ForEach(_incomingVipPortraits, [&](Engine::Image& image) { image.SetSprite(vip.sprite); });
    const auto name = VipName(vip);
    ForEach(_incomingVipNames, [&](Engine::Text& text) { text.SetText(name); });
}

// Returns the shared record itself, not a copy. A VIP visit needs an index that
// SetupIncomingPortraits or FinalizeOrder has settled: -1 turns into a huge unsigned number, and
// at() throws.
std::shared_ptr<CustomerData> CustomerManager::GetRandomCustomer(bool isVip) const {
    if (isVip) return GetVipDatas().at(static_cast<std::size_t>(CurrentVipIndex()));
    return _customerDatas.at(
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(_customerDatas.size()))));
}

// Writes into the shared record, so a regular customer gets a newly drawn name at each visit and
// the old one is lost. Their title stays as the data gave it; only the override branch replaces
// it.
void CustomerManager::SetName(CustomerData& customer_data) const {
    if (customer_data.overrideName) {
        customer_data.customerName = VipName(customer_data);
        customer_data.customerTitle = customer_data.originalCustomerTitle;
        return;
    }
    const auto& names = customer_data.gender == CustomerData::Gender::WOMAN ? _womenNames : _menNames;
    customer_data.customerName = names ? names->GetRand() : std::string();
}

// Reads name and title from CurrentCustomer, so SetName must have run for this visit.
void CustomerManager::SetupUi(const AvailableRingInfo& ring_info, std::int32_t price) {
    ForEach(_customerNameFields, [&](Engine::Text& text) { text.SetText(CurrentCustomer->customerName); });
    ForEach(_customerTitleFields, [&](Engine::Text& text) { text.SetText(CurrentCustomer->customerTitle); });
    const auto request = Engine::Random::Range(0, static_cast<std::int32_t>(_orders.size()));
    if (_orderField) {
        std::string term(kRequestTerm);
        // The 3 is the length of the placeholder; request 7 puts a 7 in its place. The term has to
        // contain it, since replace throws when find comes back with npos.
        term.replace(term.find("{0}"), 3, std::to_string(request));
        _orderField->SetTerm(std::move(term));
    }
    if (_priceField) _priceField->SetText(std::to_string(price));
    if (_ringbookManager)
        Ringbook::RingOrderManager::ShowOrderedJewel(*_ringbookManager, ring_info, _jewelTypeHolders, _finalRingRocks,
                                                     _finalRingRings);
}

Engine::Ref<Engine::GameObject> CustomerManager::MakeFigure(const CustomerData& customer) const {
    auto figure = Engine::Templates::Instantiate(customer.customerTemplate);
    // Headless, a template the scene did not register leaves a bare figure, which still walks.
    if (!figure) figure = Engine::GameObject::Create("Customer");
    figure->GetTransform()->SetParent(_customerAnchorFrom.Get(), false);
    figure->GetTransform()->SetLocalPosition(Engine::Vectors::Zero);
    return figure;
}

Engine::Routine CustomerManager::ShowCustomer(AvailableRingInfo ring_info, bool is_vip, std::int32_t price) {
    _currentIsVip = is_vip;
    // The leaving figure is passed by value, so its routine keeps hold of it while _lastCustomer
    // is given to the newcomer below.
    if (_showingCustomer) StartCoroutine(LeaveShop(_lastCustomer));
    _showingCustomer = true;
    if (_lightRayAnimator) {
        _lightRayAnimator->SetTrigger("show");
        _lightRayAnimator->SetBool("is_vip", is_vip);
    }
    CurrentCustomer = GetRandomCustomer(is_vip);
    _lastCustomer = MakeFigure(*CurrentCustomer);
    // The name must be in the record before SetupUi copies it into the text fields.
    SetName(*CurrentCustomer);
    SetupUi(ring_info, price);
    ForEach(_customerPortraits, [&](Engine::Image& image) { image.SetSprite(CurrentCustomer->sprite); });
    // A VIP's banner gets 1.2 seconds before the walk starts; other customers set off at once.
    if (is_vip) {
        if (_orderBubble) _orderBubble->Play("BannerVIP");
        co_await Engine::WaitForSeconds(1.2f);
    }
    co_await EnterShop(_lastCustomer);
}

// LeaveShop starts its walk at this same anchor, so a customer placed here leaves without a jump.
void CustomerManager::PutAtSellPosition() {
    if (_lastCustomer && _customerSellAnchor) _lastCustomer->GetTransform()->SetPosition(_customerSellAnchor->Position());
}

void CustomerManager::FinalizeOrder() {
    if (_currentIsVip) {
        const auto old = CurrentVipIndex();
        const auto count = GetVipDatas().size();
        // Draws at least once and repeats while the same VIP comes up: with an old index of 2, the
        // draws 2, 2, 0 stop at 0. The count test ends the loop when there is a single VIP, who
        // could never be replaced by another.
        do {
            DrawVipIndex();
        } while (CurrentVipIndex() == old && count > 1);
        SetupIncomingPortraits();
    }
    StartCoroutine(LeaveShop(_lastCustomer));
}

// Moves the figure in a straight line over _lerpDuration seconds, whatever the frame rate. All
// arguments are taken by value because the coroutine outlives the call that made it.
Engine::Routine CustomerManager::Walk(Engine::Ref<Engine::GameObject> customer, Engine::Vector3 from,
                                      Engine::Vector3 to) {
    if (!customer) co_return;
    auto animator = customer->GetComponentInChildren<Engine::Animator>();
    if (animator) animator->SetBool("walk", true);
    customer->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    float elapsed = 0.0f;
    // A duration of zero skips the loop and with it the division; the figure then stays where it
    // was.
    while (elapsed < _lerpDuration) {
        elapsed += Engine::Time::DeltaTime();
        // The cap makes the last step land exactly on `to`: with a duration of 2, an elapsed time
        // of 2.2 gives 1 instead of 1.1.
        const float t = std::min(elapsed / _lerpDuration, 1.0f);
        // The figure can be destroyed during any wait, so it is tested again before each use of
        // its transform.
        if (!customer) co_return;
        customer->GetTransform()->SetPosition(from + (to - from) * t);
        co_await Engine::NextFrame{};
    }
    if (!customer) co_return;
    customer->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (animator) animator->SetBool("walk", false);
}

Engine::Routine CustomerManager::EnterShop(Engine::Ref<Engine::GameObject> customer) {
    co_await Walk(customer, _customerAnchorFrom->Position(), _customerAnchorShop->Position());
}

// Clearing the flag tells the next ShowCustomer that nobody is left to send out. The figure is
// destroyed only after its walk has ended; an empty handle makes the walk end at once.
Engine::Routine CustomerManager::LeaveShop(Engine::Ref<Engine::GameObject> customer) {
    _showingCustomer = false;
    // Always from the sell anchor: a customer turned down at the counter steps there first.
    co_await Walk(customer, _customerSellAnchor->Position(), _customerAnchorOutOfShop->Position());
    if (customer) Engine::Object::Destroy(customer);
}

// The animator is tested after the delay because it may be gone by then. The VIP flag is also read
// late and so belongs to the customer current at that moment.
Engine::Routine CustomerManager::ShowRaysLater() {
    co_await Engine::WaitForSeconds(_delayToShowRays);
    if (!_lightRayAnimator) co_return;
    _lightRayAnimator->SetTrigger("show");
    _lightRayAnimator->SetBool("is_vip", _currentIsVip);
}

// A pending show is cancelled first, for either value. Otherwise a hide could be followed by late
// rays, and two quick calls with true would show them twice instead of once, counted from the
// second call.
void CustomerManager::ToggleRays(bool value) {
    if (raysRoutine_.IsRunning()) StopCoroutine(raysRoutine_);
    if (!value) {
        if (_lightRayAnimator) _lightRayAnimator->SetTrigger("hide");
        return;
    }
    raysRoutine_ = StartCoroutine(ShowRaysLater());
}

// Does nothing without a valid saved VIP. The figure is kept apart from _lastCustomer, and
// TestLeaveShop sends out this one.
void CustomerManager::TestEnterShop() {
    const auto& vips = GetVipDatas();
    const auto index = CurrentVipIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= vips.size()) return;
    _testCustomer = MakeFigure(*vips[static_cast<std::size_t>(index)]);
    StartCoroutine(EnterShop(_testCustomer));
}

void CustomerManager::TestLeaveShop() { StartCoroutine(LeaveShop(_testCustomer)); }

} // namespace Tirvane::Customers
