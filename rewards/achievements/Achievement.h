#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "rewards/achievements/AchievementThreshold.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::MetaGame::Achievements::Model {

// Something the player counts (UserValue) with its thresholds in ascending order. Created through std::make_shared
// (or Create): its thresholds link back to it, which needs the shared owner.
class Achievement : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<Achievement> {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using ThresholdPtr = std::shared_ptr<AchievementThreshold>;
    using ThresholdList = std::vector<ThresholdPtr>;

    static constexpr std::string_view kNoSuchThreshold = "Got action token for a threshold that does not exist : ";

    // The constructors of a model that reads itself: an empty one, one read from an empty object with the id, and
    // one read from JSON (with the id, sorting its thresholds or not).
    static std::shared_ptr<Achievement> Create();
    static std::shared_ptr<Achievement> Create(const std::string& id);
    static std::shared_ptr<Achievement> Create(const JSONObjectPtr& json);
    static std::shared_ptr<Achievement> Create(const JSONObjectPtr& json, const std::optional<std::string>& id,
                                               bool sortThresholds);

    // The id from "id"; sorts. No JSON changes nothing.
    void Init(const JSONObjectPtr& json) override;
    // No JSON reads as an empty object; sorts.
    void Init(const JSONObjectPtr& json, const std::optional<std::string>& id) override;
    // "name", "description" and "user_value" only when present, so missing keys keep earlier values.
    void Init(const JSONObjectPtr& json, const std::optional<std::string>& id, bool sortThresholds);
    JSONObjectPtr ToJSON() const override;

    bool Update(const std::shared_ptr<JSONBasedClass>& other) override { return Update(other, false); }
    // Takes the other's set texts, its value unless keepUserData, and its thresholds (relinked to this one).
    bool Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData);

    // The first threshold holding a token or above the value; else the last; none without thresholds.
    ThresholdPtr GetNextThreshold() const;
    ThresholdList GetUnlockedThresholds() const;

    // Stores the new value at once; resolves with the thresholds it passed whose prizes may be added, in order.
    // A prize that cannot be looked up (or a threshold without one) rejects.
    Engine::Promise<ThresholdList> UpdateUserValueAndGetThresholds(std::int32_t achievementValue, bool isIncrement,
                                                                   bool claimFromScratch);
    Engine::Promise<bool> UpdateUserValueAndCheckReward(std::int32_t achievementValue, bool isIncrement);

    void RegisterActionToken(const std::optional<std::string>& actionId, const std::optional<std::string>& actionToken,
                             std::int32_t thresholdIndex);
    // Without expiry, not kept on log-out, in the current environment.
    void Save(bool isAdmin);

    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::int32_t UserValue = 0;
    // None when the JSON had no "thresholds" array.
    std::optional<ThresholdList> Thresholds;

private:
    void LinkThresholds();
};

} // namespace Vorbex::Services::MetaGame::Achievements::Model
