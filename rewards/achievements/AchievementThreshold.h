#pragma once

#include "backend/metagame/ShopProductRef.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/ui/IProgressor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::MetaGame::Achievements::Model {

class Achievement;

// One step of an achievement: passing its value earns its prize, claimable later while the backend's one-time
// token is held. The achievement owns its thresholds; a threshold only observes its achievement.
class AchievementThreshold : public Libs::JSON::JSONBasedClass, public UI::Model::IProgressor {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using JSONBasedClass::Init;

    AchievementThreshold() = default;
    explicit AchievementThreshold(const JSONObjectPtr& json) { Init(json); }

    // "xp" and "value" read 0 when missing; the other keys are taken only when present.
    void Init(const JSONObjectPtr& json) override;
    // "actionToken" only when both its texts are set.
    JSONObjectPtr ToJSON() const override;

    // The achievement's value (0 without one).
    std::int32_t Progress() const override;
    std::int32_t Max() const override { return ThresholdValue; }
    // Capped at 1.
    float Ratio() const override;
    // Passed, with the prize waiting to be claimed.
    bool IsComplete() const override;
    virtual int CompareTo(const AchievementThreshold& otherThreshold) const;

    void RegisterActionToken(std::optional<std::string> actionId, std::optional<std::string> actionToken);
    // The action id stays.
    void ClearActionToken() { ActionToken.reset(); }

    std::int32_t Xp = 0;
    std::optional<std::string> Description;
    std::int32_t ThresholdValue = 0;
    std::optional<std::string> ActionId;
    std::optional<std::string> ActionToken;
    std::shared_ptr<Shop::ShopProductRef> Prize;
    std::weak_ptr<Model::Achievement> Achievement;
};

} // namespace Vorbex::Services::MetaGame::Achievements::Model
