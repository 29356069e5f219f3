/*
 * Builds a ring-book page from JSON text and answers questions about its progress. The page object
 * holds just the static description; progress lives in the save as an unlock mask, a collect mask
 * and a collected flag, so two objects with the same `_pageName` share it. The entry's position in
 * `_ringDatas` is its bit number in both masks. An entry goes from unlocked to collected, and the
 * page's reward becomes available once the collect bits of its entries are set.
 */
#include "game/ringbook/RingPageData.h"

#include "backend/save/DataSave.h"
#include "foundation/json/JSONArray.h"
#include "game/ui/SettingsAssets.h"

namespace Tirvane::Ringbook {

namespace {

using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Libs::JSON::JSONObject;

// A missing key reads as 0, the same as an explicit 0.
std::int32_t IntField(const std::shared_ptr<JSONObject>& object, const char* key) {
    return object->Has(key) ? object->Get(key)->AsInt() : 0;
}

} // namespace

std::shared_ptr<RingPageData> RingPageData::Load(std::string_view path) {
    return Ui::SettingsAssets<RingPageData>::Load(path);
}

// Absent fields keep the defaults of the class, and text that is not an object gives null instead
// of an empty page.
std::shared_ptr<RingPageData> RingPageData::FromAssetText(std::string_view text) {
    const auto object = Ui::ParseAssetObject(text);
    if (!object) return nullptr;
    auto page = std::make_shared<RingPageData>();
    if (object->Has("displayName")) page->displayName = object->Get("displayName")->AsString();
    if (object->Has("_pageName")) page->_pageName = object->Get("_pageName")->AsString();
    if (object->Has("_isVip")) page->_isVip = object->Get("_isVip")->AsBool();
    page->_totalReward = IntField(object, "_totalReward");
    const auto rings = object->Has("_ringDatas") ? object->Get("_ringDatas") : nullptr;
    if (rings && rings->IsArray()) {
        for (const auto& node : rings->Children()) {
            const auto ring = node->IsObject() ? node->AsObject() : nullptr;
            // A skipped element takes no index, so the entries after it move down by one.
            // Positions select the saved bits, which means reordering the list in the asset
            // reassigns existing progress.
            if (!ring) continue;
            page->_ringDatas.push_back(RingData{IntField(ring, "_rockMaterialIndex"), IntField(ring, "_gemTypeIndex"),
                                                IntField(ring, "_ringShape"), IntField(ring, "_ringMaterial")});
        }
    }
    return page;
}

// For a page named "A", the unlock mask is saved under "PAGE_A_UNLOCKS". Changing `_pageName`
// makes the page start again from the defaults.
std::string RingPageData::Key(std::string_view suffix) const { return "PAGE_" + _pageName + std::string(suffix); }

std::int32_t RingPageData::RingUnlocks() const { return DataSave::Get<std::int32_t>(Key("_UNLOCKS"), 0); }
void RingPageData::SetRingUnlocks(std::int32_t value) { DataSave::Set<std::int32_t>(Key("_UNLOCKS"), value); }
std::int32_t RingPageData::RingCollects() const { return DataSave::Get<std::int32_t>(Key("_COLLECTS"), 0); }
void RingPageData::SetRingCollects(std::int32_t value) { DataSave::Set<std::int32_t>(Key("_COLLECTS"), value); }
bool RingPageData::IsCollected() const { return DataSave::Get<bool>(Key("_COLLECTED"), false); }
void RingPageData::SetIsCollected(bool value) { DataSave::Set<bool>(Key("_COLLECTED"), value); }

std::int32_t RingPageData::Bit(std::int32_t index) {
    // The shift is unsigned so that index 31 can reach the sign bit. Index 3 gives 8, and so does
    // index 35, since 35 & 31 is 3.
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(index) & 31u));
}

bool RingPageData::IsRingUnlocked(std::int32_t index) const { return (RingUnlocks() & Bit(index)) != 0; }
bool RingPageData::IsRingCollected(std::int32_t index) const { return (RingCollects() & Bit(index)) != 0; }
// Or-ing into the mask just read keeps the other entries' bits, and repeating the call leaves the
// mask as it was.
void RingPageData::UnlockRing(std::int32_t index) { SetRingUnlocks(RingUnlocks() | Bit(index)); }
void RingPageData::CollectRing(std::int32_t index) { SetRingCollects(RingCollects() | Bit(index)); }
bool RingPageData::CanUnlockRing(std::int32_t index) const { return !IsRingUnlocked(index) && !IsRingCollected(index); }
bool RingPageData::CanCollectRing(std::int32_t index) const { return IsRingUnlocked(index) && !IsRingCollected(index); }

// A page without entries passes the loop, so just the collected flag decides for it.
bool RingPageData::CanCollectPage() const {
    if (IsCollected()) return false;
    for (std::size_t i = 0; i < _ringDatas.size(); ++i) {
        if (!IsRingCollected(static_cast<std::int32_t>(i))) return false;
    }
    return true;
}

} // namespace Tirvane::Ringbook
