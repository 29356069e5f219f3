#pragma once

#include "game/ringbook/RingData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tirvane::Ringbook {

// One page of the ring book (a settings asset) and its saved progress:
//   {"displayName": "...", "_pageName": "...", "_isVip": false, "_totalReward": 500,
//    "_ringDatas": [{"_rockMaterialIndex": 0, "_gemTypeIndex": 0, "_ringShape": 0, "_ringMaterial": 0}, ...]}
// Progress is three saved values keyed by the page name; every read goes to the save, every write saves at once.
class RingPageData {
public:
    // Masks hold one bit per entry.
    static constexpr std::size_t kMaxRings = 32;

    std::string displayName;
    std::string _pageName;
    bool _isVip = false;
    std::int32_t _totalReward = 0;
    std::vector<RingData> _ringDatas;

    // The asset at that resources path; null when there is none or its text is not a JSON object.
    static std::shared_ptr<RingPageData> Load(std::string_view path);
    static std::shared_ptr<RingPageData> FromAssetText(std::string_view text);

    const std::string& PageName() const { return _pageName; }
    bool IsVip() const { return _isVip; }
    std::int32_t RewardValue() const { return _totalReward; }

    std::int32_t RingUnlocks() const;
    void SetRingUnlocks(std::int32_t value);
    std::int32_t RingCollects() const;
    void SetRingCollects(std::int32_t value);
    bool IsCollected() const;
    void SetIsCollected(bool value);

    bool IsRingUnlocked(std::int32_t index) const;
    bool IsRingCollected(std::int32_t index) const;
    void UnlockRing(std::int32_t index);
    void CollectRing(std::int32_t index);
    // Neither unlocked nor collected.
    bool CanUnlockRing(std::int32_t index) const;
    // Unlocked and not collected.
    bool CanCollectRing(std::int32_t index) const;
    // Every entry collected and the reward not yet paid.
    bool CanCollectPage() const;

    // 1 shifted left by the index modulo 32.
    static std::int32_t Bit(std::int32_t index);

private:
    std::string Key(std::string_view suffix) const;
};

} // namespace Tirvane::Ringbook
