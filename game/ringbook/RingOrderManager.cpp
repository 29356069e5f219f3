/*
 * Chooses the jewel to be made, shows it on the order panel and marks how the player's work
 * compares with it. Awake loads the picture and name tables, UpdateAvailableOrders collects the
 * book entries that can be made now, and PickRandomOrder draws one of them or makes one up, then
 * passes it to UpdateOrder for display. The Check methods later compare single properties with
 * CurrentOrder and switch the marks of their phase. OrderAvailable guards those checks, and the
 * book lists are only as fresh as the last UpdateAvailableOrders.
 */
#include "game/ringbook/RingOrderManager.h"

#include "engine/math/Random.h"
#include "game/utils/AssetFields.h"
#include "game/utils/DesignerSprites.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace Tirvane::Ringbook {

namespace {

// Looked up by the enumeration's numeric value, so both name lists must keep the order of their
// enumerations.
constexpr std::array<std::string_view, 13> kRockMaterialNames{"AMETHYST", "ROSE",   "ORANGE", "EMERALD", "SAPPHIRE",
                                                              "RUBY",     "DIAMOND", "VIP_01", "VIP_02",  "VIP_03",
                                                              "VIP_04",   "VIP_05", "VIP_06"};
constexpr std::array<std::string_view, 7> kGemTypeNames{"CUSHION", "EMERALD", "HEART", "MARQUISE",
                                                        "OVAL",    "PEAR",    "ROUND"};

// An enumeration's name, or its number for a value without one.
template <std::size_t N>
std::string NameOf(std::int32_t value, const std::array<std::string_view, N>& names) {
    // The cast to unsigned lets one comparison catch both ends: -1 becomes 4294967295, which is
    // not below 13, so the result is the text "-1".
    const auto index = static_cast<std::uint32_t>(value);
    return index < N ? std::string(names[index]) : std::to_string(value);
}

template <class T>
const T& At(const std::vector<T>& table, std::int32_t index) {
    // A negative index becomes a huge one here, so at() throws std::out_of_range for it just as
    // for an index past the end.
    return table.at(static_cast<std::size_t>(index));
}

// Panel references may be left unset; this helper and the two below skip them, so callers need no
// checks of their own.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetSprite(const Engine::Ref<Engine::Image>& image, std::shared_ptr<Engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

void ShowSelection(const Engine::Ref<Upgrades::PhaseUpgradeManager>& list, std::int32_t index) {
    if (list) list->ShowSelectionOrder(index);
}

} // namespace

const std::int32_t RingOrderManager::ShowBool = Engine::Animator::StringToHash("show");
const std::int32_t RingOrderManager::NextTrigger = Engine::Animator::StringToHash("next");

// Material 1, cut 2, shape 2 and metal 1 give "ROSE HEART 2 1". The page name and jewel type are
// left out.
std::string RingOrderManager::AvailableRingInfo::ToString() const {
    return NameOf(static_cast<std::int32_t>(rockMaterial), kRockMaterialNames) + " " +
           NameOf(static_cast<std::int32_t>(gemType), kGemTypeNames) + " " + std::to_string(ringShape) + " " +
           std::to_string(ringMaterial);
}

void RingOrderManager::ShowOrderedJewel(const RingbookManager& book, const AvailableRingInfo& order,
                                        const std::vector<Engine::Ref<Engine::GameObject>>& jewel_type_holders,
                                        const std::vector<Engine::Ref<Engine::Image>>& rocks,
                                        const std::vector<Engine::Ref<Engine::Image>>& rings) {
    const bool ring = order.jewelType == RingGenerator::JewelType::RING;
    // Holder 0 is for rings and holder 1 for necklaces. For a necklace, ring is false, so the
    // comparison gives false for holder 0 and true for holder 1; further holders are left alone.
    for (std::size_t i = 0; i < jewel_type_holders.size() && i < 2; ++i)
        if (jewel_type_holders[i]) jewel_type_holders[i]->SetActive((i == 0) == ring);
    for (const auto& image : rocks)
        if (image) image->SetSprite(book.GetGemSprite(order.gemType, order.rockMaterial));
    for (const auto& image : rings)
        if (image) image->SetSprite(book.GetRingSprite(order.ringShape, order.ringMaterial));
}

void RingOrderManager::Awake() {
    const auto object = Utils::LoadAssetObject(kTablesPath);
    // Without the asset the tables stay as they were, and a lookup in an empty one throws.
    if (!object) return;
    _toFindRockSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_toFindRockSprites"));
    _toCutRockPatternSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_toCutRockPatternSprites"));
    _gemShapesSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_gemShapesSprites"));
    _gemShapeNames = Utils::ReadTexts(object, "_gemShapeNames");
    _ringColorSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_ringColorSprites"));
    _ringColorNames = Utils::ReadTexts(object, "_ringColorNames");
    _ringShapeSprites = Utils::NamedSprites(Utils::ReadTexts(object, "_ringShapeSprites"));
    _ringShapeNames = Utils::ReadTexts(object, "_ringShapeNames");
    // Cleared first because rows are appended; a second load would otherwise add its rows after
    // the old ones. A row stands for a shape and holds its pictures by metal.
    _ringSprites.clear();
    for (const auto& row : Utils::ReadTextRows(object, "_ringSprites")) _ringSprites.push_back({Utils::NamedSprites(row)});
}

// Hides the panel, clears both marks of every phase and removes the highlighted choices, for which
// -1 stands. CurrentOrder and OrderAvailable are not touched.
void RingOrderManager::Init() {
    if (_mainAnimator) {
        _mainAnimator->Play("Hide");
        _mainAnimator->SetBool(ShowBool, false);
    }
    for (std::int32_t phase = 0; phase < kPhaseCount; ++phase) ToggleComponents(phase, false, false);
    for (const auto* list : {&_cuttingPhaseUpgradeManager, &_moldingShapePhaseUpgradeManager,
                             &_moldingColorPhaseUpgradeManager})
        ShowSelection(*list, -1);
}

// Normally any unlocked shape will do. While _justUnlockNecklace is set, an unlocked ring shape is
// refused too, so only necklaces pass.
bool RingOrderManager::IsValidRingShape(std::int32_t shape) const {
    if (!_moldingShapePhaseUpgradeManager->IsUpgradeAvailable(shape)) return false;
    return !_justUnlockNecklace || RingGenerator::GetJewelTypeByShapeIndex(shape) == RingGenerator::JewelType::NECKLACE;
}

// Book entries come first; a made-up order is used only when the list for this kind of customer is
// empty. The lists are not rebuilt here, so UpdateAvailableOrders has to run beforehand if unlocks
// have changed.
void RingOrderManager::PickRandomOrder(bool is_vip_order) {
    OrderAvailable = true;
    const auto& orders = is_vip_order ? _availableVipOrders : _availableRegularOrders;
    // Records which way the order came about, since a made-up one gets no page name.
    IsBookOrder = !orders.empty();
    if (IsBookOrder)
        CurrentOrder = orders[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(orders.size())))];
    else
        CurrentOrder = is_vip_order ? CreateRandomVipOrder() : CreateRandomOrder();
    UpdateOrder(*CurrentOrder, is_vip_order);
}

std::shared_ptr<RingOrderManager::AvailableRingInfo> RingOrderManager::CreateRandomOrder() const {
    // The range end is excluded, so regular orders stop just below VIP_INDEX and VIP orders begin
    // exactly there.
    return CreateRandomOrder(0, RockGenerator::VIP_INDEX);
}

std::shared_ptr<RingOrderManager::AvailableRingInfo> RingOrderManager::CreateRandomVipOrder() const {
    // The 1 is added because the end is excluded; without it VIP_06 could never be drawn.
    return CreateRandomOrder(RockGenerator::VIP_INDEX, static_cast<std::int32_t>(RockGenerator::RockMaterial::VIP_06) + 1);
}

// The draws in a fixed order (shape, material, cut, metal), so that a seeded run repeats its orders.
std::shared_ptr<RingOrderManager::AvailableRingInfo> RingOrderManager::CreateRandomOrder(
    std::int32_t first_material, std::int32_t end_material) const {
    auto order = std::make_shared<AvailableRingInfo>();
    order->ringShape = _moldingShapePhaseUpgradeManager->GetRandomAvailableUpgradeIndex();
    order->rockMaterial = static_cast<RockGenerator::RockMaterial>(Engine::Random::Range(first_material, end_material));
    order->gemType = static_cast<RockGenerator::GemType>(_cuttingPhaseUpgradeManager->GetRandomAvailableUpgradeIndex());
    order->ringMaterial = _moldingColorPhaseUpgradeManager->GetRandomAvailableUpgradeIndex();
    // Derived from the shape instead of drawn, so type and shape cannot contradict each other.
    order->jewelType = RingGenerator::GetJewelTypeByShapeIndex(order->ringShape);
    return order;
}

// Brings every part of the panel in line with the order. Unset images and lists are skipped, but
// _ringbookManager must be set, as it is used directly. The pictures are looked up before
// SetSprite tests its image, so the tables need an entry for the order even where an image is
// unset.
void RingOrderManager::UpdateOrder(const AvailableRingInfo& order, bool is_vip) {
    SetActive(_regularBgSceneObject, !is_vip);
    SetActive(_vipBgSceneObject, is_vip);
    ShowOrderedJewel(*_ringbookManager, order, _jewelTypeHolders, _finalRingRocks, _finalRingRings);
    ShowSelection(_cuttingPhaseUpgradeManager, static_cast<std::int32_t>(order.gemType));
    SetSprite(_ringMaterial, GetRingMaterialSprite(order.ringMaterial));
    // The cast gives null for an unset station or one that does not implement the interface, and
    // the shape buttons then stay as they are.
    if (auto* molding = dynamic_cast<IJewelTypeSelector*>(_moldingManager.Get())) molding->SelectJewelType(order.jewelType);
    ShowSelection(_moldingShapePhaseUpgradeManager, order.ringShape);
    SetSprite(_ringShape, GetRingShapeSprite(order.ringShape, order.ringMaterial));
    ShowSelection(_moldingColorPhaseUpgradeManager, order.ringMaterial);
    SetSprite(_toFindRockImg, GetRawRockSprite(order.rockMaterial));
    SetSprite(_rawRockImg, GetRawRockSprite(order.rockMaterial));
    SetSprite(_toCutRockPatternImg, GetShapePatternSrite(order.gemType));
    SetSprite(_sharpenedRockImg, _ringbookManager->GetGemSprite(order.gemType, order.rockMaterial));
    // Choice i shows shape i in the ordered metal, so the ring pictures need at least as many rows
    // as there are choice images.
    for (std::size_t i = 0; i < _uiChoiceImgs.size(); ++i)
        SetSprite(_uiChoiceImgs[i], GetRingShapeSprite(static_cast<std::int32_t>(i), order.ringMaterial));
}

// Without an order the flag is false, so calling this does not open the panel.
void RingOrderManager::Show() {
    if (_mainAnimator) _mainAnimator->SetBool(ShowBool, OrderAvailable);
}

void RingOrderManager::SelectNextPhase() {
    if (_mainAnimator) _mainAnimator->SetTrigger(NextTrigger);
}

// Switches one mark on and the other off in the same call, so a repeated attempt replaces the
// earlier verdict. The verdict is returned unchanged for the callers to pass on.
bool RingOrderManager::CheckPhase(std::int32_t index, bool validated) {
    ToggleComponents(index, validated, !validated);
    return validated;
}

bool RingOrderManager::CheckRockMaterial(RockGenerator::RockMaterial rock_material) {
    // OrderAvailable is tested first, so with no order CurrentOrder is not read, no mark changes
    // and the answer is false. The other checks below rely on the same order of tests.
    return OrderAvailable && CheckPhase(0, rock_material == CurrentOrder->rockMaterial);
}

bool RingOrderManager::CheckGemType(RockGenerator::GemType gem_type) {
    return OrderAvailable && CheckPhase(1, gem_type == CurrentOrder->gemType);
}

// Has nothing to compare: reaching it with an order counts as success for phase 2.
bool RingOrderManager::ValidateSharpeningPhase() { return OrderAvailable && CheckPhase(2, true); }

bool RingOrderManager::CheckRingMaterial(std::int32_t ring_material) {
    // Metal is phase 3 and shape is phase 4; these numbers are positions in the mark lists, so
    // those lists must follow the same order.
    return OrderAvailable && CheckPhase(3, ring_material == CurrentOrder->ringMaterial);
}

bool RingOrderManager::CheckRingShape(std::int32_t ring_shape) {
    return OrderAvailable && CheckPhase(4, ring_shape == CurrentOrder->ringShape);
}

void RingOrderManager::ToggleComponents(std::int32_t index, bool validated, bool failed) {
    const auto at = static_cast<std::size_t>(index);
    // The two lists are tested separately and may differ in length; a phase without an entry in
    // one is skipped there.
    if (at < _validatedComponents.size()) SetActive(_validatedComponents[at], validated);
    if (at < _failedComponents.size()) SetActive(_failedComponents[at], failed);
}

// PackagingManager::Run calls this just before it triggers the jewel's own animation. Nothing is
// triggered without an order.
void RingOrderManager::CheckFinalRing() {
    if (CurrentOrder && _mainAnimator) _mainAnimator->SetTrigger("SpecialOrderValidation");
}

// Takes effect at the next UpdateAvailableOrders, which clears it again at its end.
void RingOrderManager::JustUnlockNecklace() { _justUnlockNecklace = true; }

void RingOrderManager::PickRandomOrderTest() {
    // The rebuild comes first so that the draw sees the current unlocks.
    UpdateAvailableOrders();
    PickRandomOrder(isVipOrderTest);
}

// Rebuilds both lists from scratch. An entry gets in when it is not yet unlocked in the book and
// its cut, shape and metal are all available; its rock material is not tested. Either list may end
// up empty, which makes PickRandomOrder invent an order.
void RingOrderManager::UpdateAvailableOrders() {
    _availableRegularOrders.clear();
    _availableVipOrders.clear();
    for (const auto& page : _ringbookManager->_ringPageDatas) {
        if (!page) continue;
        for (std::size_t j = 0; j < page->_ringDatas.size(); ++j) {
            const auto index = static_cast<std::int32_t>(j);
            // Unlocked entries keep their bit once collected, so neither is offered again.
            if (page->IsRingUnlocked(index)) continue;
            const auto& entry = page->_ringDatas[j];
            if (!_cuttingPhaseUpgradeManager->IsUpgradeAvailable(entry._gemTypeIndex) ||
                !IsValidRingShape(entry._ringShape) ||
                !_moldingColorPhaseUpgradeManager->IsUpgradeAvailable(entry._ringMaterial))
                continue;
            auto order = std::make_shared<AvailableRingInfo>();
            order->pageName = page->PageName();
            order->rockMaterial = entry._rockMaterial();
            order->gemType = entry._gemType();
            order->ringShape = entry._ringShape;
            order->ringMaterial = entry._ringMaterial;
            order->jewelType = RingGenerator::GetJewelTypeByShapeIndex(entry._ringShape);
            (page->IsVip() ? _availableVipOrders : _availableRegularOrders).push_back(std::move(order));
        }
    }
    // The necklace preference serves exactly the rebuild after the unlock.
    _justUnlockNecklace = false;
}

// This and the lookups below go through At, so a value without a table entry throws
// std::out_of_range instead of returning an empty picture or name.
std::shared_ptr<Engine::Sprite> RingOrderManager::GetGemShapeSprite(RockGenerator::GemType gem_type) const {
    return At(_gemShapesSprites, static_cast<std::int32_t>(gem_type));
}
std::string RingOrderManager::GetGemShapeName(RockGenerator::GemType gem_type) const {
    return At(_gemShapeNames, static_cast<std::int32_t>(gem_type));
}
// Gives the picture of the shape alone; the overload with a metal reads a different table.
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingShapeSprite(std::int32_t ring_shape) const {
    return At(_ringShapeSprites, ring_shape);
}
std::string RingOrderManager::GetRingShapeName(std::int32_t ring_shape) const { return At(_ringShapeNames, ring_shape); }
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingMaterialSprite(std::int32_t ring_material) const {
    return At(_ringColorSprites, ring_material);
}
std::string RingOrderManager::GetRingMaterialName(std::int32_t ring_material) const {
    return At(_ringColorNames, ring_material);
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRawRockSprite(RockGenerator::RockMaterial rock_material) const {
    return At(_toFindRockSprites, static_cast<std::int32_t>(rock_material));
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetShapePatternSrite(RockGenerator::GemType gem_type) const {
    return At(_toCutRockPatternSprites, static_cast<std::int32_t>(gem_type));
}
std::shared_ptr<Engine::Sprite> RingOrderManager::GetRingShapeSprite(std::int32_t ring_shape,
                                                                     std::int32_t ring_material) const {
    // Shape picks the row and metal the place in it: shape 2 in metal 1 reads
    // _ringSprites[2].sprites[1]. Either index can throw, as rows may differ in length.
    return At(At(_ringSprites, ring_shape).sprites, ring_material);
}

} // namespace Tirvane::Ringbook
