#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"
#include "rewards/achievements/Achievement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::Achievements::Model {

// Every achievement by id, with the player's values and tokens. Loaded cache-first (one entry per achievement),
// else from the backend, else from the packaged file; one instance is shared once loaded. Main thread only.
class AchievementsCatalogue : public Libs::JSON::JSONBasedClass,
                              public std::enable_shared_from_this<AchievementsCatalogue> {
public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using AchievementPtr = std::shared_ptr<Achievement>;
    using AchievementMap = Libs::JSON::OrderedMap<std::string, AchievementPtr>;
    using CataloguePtr = std::shared_ptr<AchievementsCatalogue>;

    static constexpr std::string_view KEYS_CACHE_KEY = "ACHIEVEMENT_KEYS";
    static constexpr std::string_view CACHE_KEY = "ACHIEVEMENTS";
    static constexpr std::string_view ADMIN_CACHE_KEY = "ACHIEVEMENTS_ADMIN";
    static constexpr std::string_view FILE_PATH = "achievements.json";

    static constexpr std::string_view kOldFormatFailed = "Could not load old achievement data format";
    static constexpr std::string_view kNotFound = "Achievement not found with id : ";
    // Our own texts: a threshold without a prize, a backend answer without a catalogue.
    static constexpr std::string_view kNoPrize = "The achievement threshold has no prize: ";
    static constexpr std::string_view kNoCatalogue = "The backend answer holds no achievements catalogue";

    AchievementsCatalogue() = default;
    static CataloguePtr Create(const JSONObjectPtr& json);
    static CataloguePtr Create(const JSONObjectPtr& json, bool sortThresholds);

    using JSONBasedClass::Init;
    void Init(const JSONObjectPtr& json) override { Init(json, true, false); }
    // Unless keepUserData the map is emptied first; an achievement already held takes the new one's data
    // (its value kept with keepUserData). The key wins over any "id" inside.
    void Init(const JSONObjectPtr& json, bool sortThresholds, bool keepUserData);
    JSONObjectPtr ToJSON() const override;

    // The shared catalogue unless forceReset; else the cached entries (the old whole entry converted), the
    // backend when they are missing or out of date, and the packaged file when there is nothing else or isInit
    // (then read over the cached achievements, their values kept).
    static Engine::Promise<CataloguePtr> Get(bool isAdmin, bool forceReset, bool isInit);
    // The shared catalogue; none until the first load.
    static CataloguePtr Instance();

    // Every achievement's entry, the id list and the packaged copy.
    void Save(bool isAdmin);
    // Applies the values of a map of id to value: only entries naming a held achievement with a whole number
    // that fits 32 bits. Resolves true when any of them passed a threshold whose prize can be added.
    Engine::Promise<bool> UpdateWithUserValues(const JSONObjectPtr& json);
    void RegisterActionToken(const std::string& achievementId, const std::optional<std::string>& actionId,
                             const std::optional<std::string>& actionToken, std::int32_t thresholdIndex);

    AchievementMap Achievements;
    bool IsEmpty = true;
    bool IsOutDated = false;

    static void ResetForTests();
};

} // namespace Vorbex::Services::MetaGame::Achievements::Model
