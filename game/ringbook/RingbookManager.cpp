/*
 * Runs the ring book: loads its pages, unlocks the entry that a finished jewel matches, and shows
 * one page at a time in a fixed set of slots. Entry progress is read from and written to the page
 * objects, while `_currentPageIndex` decides which page the slots and collect calls refer to.
 * `UpdatePageInfo` redraws the page and also collects its unlocked entries, so opening or turning
 * to a page changes the save. `Update` shows the notification button while `_unlockedRingCount` is
 * above zero.
 */
#include "game/ringbook/RingbookManager.h"

#include "engine/log/Log.h"
#include "game/analytics/AnalJewels.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/utils/AssetFields.h"
#include "game/utils/BigIntFormatter.h"
#include "game/utils/DesignerSprites.h"
#include "game/wallet/PlayerWallet.h"
#include "platform/localisation/LocalisedText.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Tirvane::Ringbook {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A list shorter than expected is accepted: an index past its end does nothing.
void ShowAt(const std::vector<Engine::Ref<Engine::GameObject>>& objects, std::size_t index, bool shown) {
    if (index < objects.size()) Show(objects[index], shown);
}

void SetText(const Engine::Ref<Engine::Text>& field, std::string text) {
    if (field) field->SetText(std::move(text));
}

std::string OutOf(std::size_t count, std::size_t total) { return std::to_string(count) + " / " + std::to_string(total); }

std::int32_t Index(std::size_t index) { return static_cast<std::int32_t>(index); }

} // namespace

void RingbookManager::Awake() {
    // The lists are cleared only after their asset has loaded, so without an asset the existing
    // contents stay in use.
    if (const auto sprites = Utils::LoadAssetObject(kSpritesPath)) {
        _gemSprites.clear();
        for (const auto& row : Utils::ReadTextRows(sprites, "_gemSprites")) _gemSprites.push_back({Utils::NamedSprites(row)});
        _ringSprites.clear();
        for (const auto& row : Utils::ReadTextRows(sprites, "_ringSprites")) _ringSprites.push_back({Utils::NamedSprites(row)});
    }
    if (const auto pages = Utils::LoadAssetObject(kPagesPath)) {
        _ringPageDatas.clear();
        for (const auto& path : Utils::ReadTexts(pages, "_ringPageDatas")) {
            // A page that fails to load is left out, so page numbers count loaded pages and not
            // the paths in the asset.
            if (auto page = RingPageData::Load(path)) _ringPageDatas.push_back(std::move(page));
        }
    }
    // The count is rebuilt from the saved masks, so entries unlocked in an earlier session and not
    // yet collected count again.
    _unlockedRingCount = 0;
    for (const auto& page : _ringPageDatas) {
        for (std::size_t i = 0; i < page->_ringDatas.size(); ++i) {
            if (page->CanCollectRing(Index(i))) ++_unlockedRingCount;
        }
    }
}

void RingbookManager::Update() { Show(_notificationBttn, _unlockedRingCount > 0); }

void RingbookManager::AddRing(const Engine::Ref<Engine::GameObject>& created_ring) {
    if (!created_ring) return;
    const auto rock = created_ring->GetComponentInChildren<RockBehaviour>();
    const auto ring = created_ring->GetComponentInChildren<RingBehaviour>();
    // A jewel without its gem or its setting matches no entry.
    if (!rock || !ring) return;
    // Pages and entries are searched in order and the first match ends the search. If two entries
    // describe the same jewel, the earlier one is unlocked and the later one is not reached.
    for (const auto& page : _ringPageDatas) {
        for (std::size_t i = 0; i < page->_ringDatas.size(); ++i) {
            if (!page->_ringDatas[i].IsValidRing(rock->CurrentRockMaterial(), rock->CurrentGemType(),
                                                 ring->ShapeIndex(), ring->MaterialIndex())) {
                continue;
            }
            page->UnlockRing(Index(i));
            AnalJewels::UnlockRing(page->PageName(), Index(i));
            ++_unlockedRingCount;
            return;
        }
    }
}

void RingbookManager::OpenBook() {
    // The page is filled before the cameras switch. With no page at the current index, `at` throws
    // here and the main camera stays enabled.
    SetupPageRings(_currentPageIndex);
    UpdatePageInfo(_currentPageIndex);
    if (_mainCamera) _mainCamera->SetEnabled(false);
    if (_bookCanvasGroup) _bookCanvasGroup->SetBlocksRaycasts(true);
    if (_bookCamera) _bookCamera->SetEnabled(true);
    UpdateArrows();
}

void RingbookManager::CloseBook() {
    if (_mainCamera) _mainCamera->SetEnabled(true);
    if (_bookCanvasGroup) _bookCanvasGroup->SetBlocksRaycasts(false);
    if (_bookCamera) _bookCamera->SetEnabled(false);
}

// There is no range check in either page turn; they rely on `UpdateArrows` hiding the arrow at
// each end. Past an end, the lookup in `SetupPageRings` throws `std::out_of_range`, after the
// index has already changed.
void RingbookManager::NextPage() {
    ++_currentPageIndex;
    UpdateArrows();
    SetupPageRings(_currentPageIndex);
    UpdatePageInfo(_currentPageIndex);
}

void RingbookManager::PreviousPage() {
    --_currentPageIndex;
    UpdateArrows();
    SetupPageRings(_currentPageIndex);
    UpdatePageInfo(_currentPageIndex);
}

void RingbookManager::UpdateArrows() {
    ShowAt(_arrows, 0, _currentPageIndex > 0);
    // The size is made signed before subtracting: an empty list gives -1 and hides the arrow,
    // where unsigned arithmetic would wrap to a huge number. With three pages, index 2 shows just
    // arrow 0.
    ShowAt(_arrows, 1, _currentPageIndex < Index(_ringPageDatas.size()) - 1);
}

void RingbookManager::SetupPageRings(std::int32_t index) {
    for (const auto& object : _instanciatedRings) {
        if (object) Engine::Object::Destroy(object);
    }
    _instanciatedRings.clear();
    const auto& page = *_ringPageDatas.at(static_cast<std::size_t>(index));
    for (std::size_t i = 0; i < page._ringDatas.size(); ++i) {
        // The handler captures a reference that it tests before use, since the slot may outlive
        // the manager. It stores the entry number and not the page, so a click applies to the page
        // current at that moment.
        Slot(i)->OnClickCollect = [self = Engine::Ref<RingbookManager>(this), i] {
            if (self) self->OnClickCollect(Index(i));
        };
    }
}

// `index` has to equal `_currentPageIndex`, because collecting an entry from here goes through
// `CurrentPage`.
void RingbookManager::UpdatePageInfo(std::int32_t index) {
    const auto& page = *_ringPageDatas.at(static_cast<std::size_t>(index));
    if (_titleField) _titleField->SetTerm("Book page/" + page.displayName);
    std::size_t collected = 0;
    for (std::size_t i = 0; i < page._ringDatas.size(); ++i) {
        const RingData& ring = page._ringDatas[i];
        const auto slot = Slot(i);
        // This covers the slot again and stores its jewel type, so it must run before
        // `IsCollected` uncovers the matching part.
        slot->SetRing(RingGenerator::GetJewelTypeByShapeIndex(ring._ringShape), GetGemSprite(ring._gemType(), ring._rockMaterial()),
                      GetRingSprite(ring._ringShape, ring._ringMaterial));
        if (page.IsRingCollected(Index(i))) {
            slot->IsCollected();
            ++collected;
        } else if (page.CanCollectRing(Index(i))) {
            // This call redraws the page through a nested `UpdatePageInfo`. With entries 0 and 2
            // unlocked, the outer pass collects 0, the nested pass counts 0 and collects 2, and a
            // third pass finds both collected. Each level has one collectable entry fewer, which
            // ends the recursion; the outer loop then continues and sees 2 as already collected.
            OnClickCollect(Index(i));
            slot->IsCollected();
            ++collected;
        } else {
            slot->SetBttnsStates(false, false);
        }
    }
    // Page numbers are shown from 1: index 0 of 12 pages reads "1 / 12".
    SetText(_pageNumber, OutOf(static_cast<std::size_t>(index) + 1, _ringPageDatas.size()));
    SetText(_currentCollectedRingCountField, OutOf(collected, page._ringDatas.size()));
    for (const auto& field : _priceFields) SetText(field, Utils::BigIntFormatter::Format(page.RewardValue()));
    const bool pageCollected = page.IsCollected();
    const bool collectable = page.CanCollectPage();
    // The three conditions exclude each other, so one button state is shown: 0 while entries are
    // outstanding, 1 when the reward can be taken, 2 once it has been.
    ShowAt(_collectBttns, 0, !pageCollected && !collectable);
    ShowAt(_collectBttns, 1, !pageCollected && collectable);
    ShowAt(_collectBttns, 2, pageCollected);
}

void RingbookManager::OnClickCollect(std::int32_t index) {
    auto& page = CurrentPage();
    // The bit must be saved before the page is redrawn. Otherwise `UpdatePageInfo` would find the
    // entry still collectable and call this method again without end.
    page.CollectRing(index);
    Slot(static_cast<std::size_t>(index))->IsCollected();
    // Before the reports: further unlocked entries are collected, and reported, first.
    UpdatePageInfo(_currentPageIndex);
    --_unlockedRingCount;
    AnalJewels::CollectRing(page.PageName(), index);
    if (page.CanCollectPage()) AnalJewels::CanCollectPage(page.PageName());
}

void RingbookManager::OnClickUnlock(std::int32_t index) {
    CurrentPage().UnlockRing(index);
    Slot(static_cast<std::size_t>(index))->SetBttnsStates(false, true);
    // The redraw finds the entry unlocked and collects it within this same call, so the slot ends
    // up uncovered with its collect button hidden.
    UpdatePageInfo(_currentPageIndex);
}

void RingbookManager::CollectPage() {
    auto& page = CurrentPage();
    // `CanCollectPage` is false once the collected flag is saved, so a second call cannot pay the
    // reward again.
    if (!page.CanCollectPage()) {
        Engine::Log::Info("CAN'T COLLECT PAGE !");
        return;
    }
    if (_playerWallet) _playerWallet->StartCoroutine(_playerWallet->Earn(page.RewardValue()));
    // Saved before the redraw, which reads the flag to switch to button state 2.
    page.SetIsCollected(true);
    UpdatePageInfo(_currentPageIndex);
    if (_collectFx) _collectFx->Play();
    AnalJewels::CollectPage(page.PageName());
}

void RingbookManager::CollectRing() {
    if (CurrentPage().CanCollectRing(ringToCollectIndex)) {
        OnClickCollect(ringToCollectIndex);
    } else {
        Engine::Log::Info("CAN'T COLLECT RING !");
    }
}

// Sets the entry bits on the pages directly, without reports or a redraw. The pages' collected
// flags are untouched, so their rewards can still be claimed.
void RingbookManager::UnlockAll() {
    for (const auto& page : _ringPageDatas) {
        for (std::size_t i = 0; i < page->_ringDatas.size(); ++i) {
            page->UnlockRing(Index(i));
            page->CollectRing(Index(i));
        }
    }
}

void RingbookManager::AutoCollectRings() {
    for (const auto& page : _ringPageDatas) {
        for (std::size_t i = 0; i < page->_ringDatas.size(); ++i) {
            if (page->CanCollectRing(Index(i))) page->CollectRing(Index(i));
        }
    }
}

void RingbookManager::SetRing(const RingData& /*ring_data*/, const Engine::Ref<Engine::Transform>& /*anchor*/) {}

// Rows are gem cuts and columns are rock materials: cut 2 with material 1 takes the second picture
// of the third row. A number outside either list throws, and a negative one does too, since the
// cast makes it huge.
std::shared_ptr<Engine::Sprite> RingbookManager::GetGemSprite(RockGenerator::GemType gem_type,
                                                              RockGenerator::RockMaterial rock_material) const {
    return _gemSprites.at(static_cast<std::size_t>(gem_type)).sprites.at(static_cast<std::size_t>(rock_material));
}

std::shared_ptr<Engine::Sprite> RingbookManager::GetRingSprite(std::int32_t ring_shape, std::int32_t ring_material) const {
    return _ringSprites.at(static_cast<std::size_t>(ring_shape)).sprites.at(static_cast<std::size_t>(ring_material));
}

RingPageData& RingbookManager::CurrentPage() const { return *_ringPageDatas.at(static_cast<std::size_t>(_currentPageIndex)); }

// A list that is too short and an unassigned slot both end in `std::out_of_range`, which lets
// callers use the result without a null check. There must be at least as many slots as entries on
// the longest page shown.
Engine::Ref<RingSlotBehaviour> RingbookManager::Slot(std::size_t index) const {
    const auto slot = ringSlotBehaviours.at(index);
    if (!slot) throw std::out_of_range("ring book slot " + std::to_string(index) + " is missing");
    return slot;
}

} // namespace Tirvane::Ringbook
