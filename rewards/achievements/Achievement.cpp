/*
 * Models a counted value with a list of thresholds: it reads and writes it as JSON, merges a newer
 * copy, and works out which thresholds a new value passes. Objects are made shared first and
 * filled by Init afterwards, because linking thresholds back needs the shared owner. Init and
 * Update relink the list after replacing it. A value update takes effect at once, while the prizes
 * of the passed thresholds are looked up and checked through promises. The passing logic relies on
 * ascending thresholds.
 */
#include "rewards/achievements/Achievement.h"

#include "backend/cache/DataCache.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/log/DovixLog.h"
#include "rewards/achievements/AchievementsCatalogue.h"
#include "shop/catalogue/ShopProduct.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::MetaGame::Achievements::Model {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;
using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

namespace {

using ProductPtr = std::shared_ptr<Shop::ShopProduct>;

// The number of leading thresholds at or below value (counting stops at the first above it).
std::size_t PassedCount(const Achievement::ThresholdList& thresholds, std::int32_t value) {
    // With thresholds 10, 20, 50 and value 25 this gives 2. In the unsorted order 10, 50, 20 it
    // would stop at 50 and give 1.
    std::size_t count = 0;
    while (count < thresholds.size() && thresholds[count]->ThresholdValue <= value) ++count;
    return count;
}

// Keeps a sum within 32 bits: the largest value plus 1 stays at the largest instead of turning
// negative.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::shared_ptr<Achievement> Achievement::Create() { return std::make_shared<Achievement>(); }

std::shared_ptr<Achievement> Achievement::Create(const std::string& id) {
    auto achievement = Create();
    achievement->Init(std::make_shared<JSONObject>(), id);
    return achievement;
}

std::shared_ptr<Achievement> Achievement::Create(const JSONObjectPtr& json) {
    auto achievement = Create();
    achievement->Init(json);
    return achievement;
}

// With sortThresholds false the JSON order stays, so the caller must supply ascending values. Null
// JSON gives an empty achievement, without even the id.
std::shared_ptr<Achievement> Achievement::Create(const JSONObjectPtr& json, const std::optional<std::string>& id,
                                                 bool sortThresholds) {
    auto achievement = Create();
    achievement->Init(json, id, sortThresholds);
    return achievement;
}

void Achievement::Init(const JSONObjectPtr& json) {
    if (Libs::JSON::IsNullLike(json)) return;
    Init(json, std::nullopt, true);
}

void Achievement::Init(const JSONObjectPtr& json, const std::optional<std::string>& id) {
    // The empty object lets the id be stored even without JSON; the three-argument Init would
    // return before setting it.
    Init(Libs::JSON::IsNullLike(json) ? std::make_shared<JSONObject>() : json, id, true);
}

void Achievement::Init(const JSONObjectPtr& json, const std::optional<std::string>& id, bool sortThresholds) {
    if (Libs::JSON::IsNullLike(json)) return;
    // An id passed in wins over the one in the JSON.
    if (id) Id = id;
    else if (json->Has("id")) Id = JSONNode::ToText(json->Get("id"));
    if (json->Has("name")) Name = JSONNode::ToText(json->Get("name"));
    if (json->Has("description")) Description = JSONNode::ToText(json->Get("description"));
    if (json->Has("user_value")) UserValue = JSONNode::ToInt(json->Get("user_value"));
    // Without this key the earlier thresholds and their links stay as they are.
    if (!json->Has("thresholds")) return;
    Thresholds = JSONExtensions::ConvertIntoList<AchievementThreshold>(json->Get("thresholds")->AsArray());
    if (Thresholds && sortThresholds) {
        // A stable sort keeps thresholds that compare equal in their JSON order.
        std::stable_sort(Thresholds->begin(), Thresholds->end(),
                         [](const ThresholdPtr& a, const ThresholdPtr& b) { return a->CompareTo(*b) < 0; });
    }
    LinkThresholds();
}

Achievement::JSONObjectPtr Achievement::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    // Unset texts are left out rather than written as empty, so reading the result into another
    // achievement leaves that one's texts alone. The value is written even when 0.
    if (Id) json->Add("id", *Id);
    if (Name) json->Add("name", *Name);
    if (Description) json->Add("description", *Description);
    json->Add("user_value", UserValue);
    if (Thresholds) json->Add("thresholds", JSONExtensions::ConvertIntoJSONArray<AchievementThreshold>(*Thresholds));
    return json;
}

bool Achievement::Update(const std::shared_ptr<JSONBasedClass>& other, bool keepUserData) {
    // Null or another type fails the cast, and nothing is changed.
    const auto newer = std::dynamic_pointer_cast<Achievement>(other);
    if (!newer) return false;
    bool copied = false;
    // A text unset in the other object neither clears ours nor counts as a copy.
    auto take = [&copied](std::optional<std::string>& mine, const std::optional<std::string>& theirs) {
        if (!theirs) return;
        mine = theirs;
        copied = true;
    };
    take(Id, newer->Id);
    take(Name, newer->Name);
    take(Description, newer->Description);
    if (!keepUserData) {
        UserValue = newer->UserValue;
        copied = true;
    }
    // Unlike the texts, the list is replaced even when the other has none. Only the pointers are
    // copied, so both achievements then share the threshold objects, whose back links now lead to
    // this one.
    Thresholds = newer->Thresholds;
    if (Thresholds) copied = true;
    LinkThresholds();
    return copied;
}

// With thresholds 10, 20, 50 and value 20, this gives 50, or 10 if that one holds a token. At
// value 60 without tokens it falls back to the last, 50.
Achievement::ThresholdPtr Achievement::GetNextThreshold() const {
    if (!Thresholds || Thresholds->empty()) return nullptr;
    for (const auto& threshold : *Thresholds)
        if (threshold->ActionToken || threshold->ThresholdValue > UserValue) return threshold;
    return Thresholds->back();
}

// A token counts as unlocked regardless of the value: at 20, thresholds 10 and 20 qualify, and 50
// joins them if it holds a token.
Achievement::ThresholdList Achievement::GetUnlockedThresholds() const {
    ThresholdList unlocked;
    if (!Thresholds) return unlocked;
    for (const auto& threshold : *Thresholds)
        if (threshold->ActionToken || threshold->ThresholdValue <= UserValue) unlocked.push_back(threshold);
    return unlocked;
}

Engine::Promise<Achievement::ThresholdList> Achievement::UpdateUserValueAndGetThresholds(std::int32_t achievementValue,
                                                                                         bool isIncrement,
                                                                                         bool claimFromScratch) {
    using Result = Engine::Promise<ThresholdList>;
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped.
    const std::int32_t newValue =
        isIncrement ? Saturated(static_cast<std::int64_t>(UserValue) + achievementValue) : achievementValue;
    const ThresholdList none;
    const ThresholdList& thresholds = Thresholds ? *Thresholds : none;
    const std::size_t after = PassedCount(thresholds, newValue);
    // With thresholds 10, 20, 50, going from 15 to 55 gives before 1 and after 3, so 20 and 50 are
    // candidates; claiming from scratch adds 10. When the value falls from 55 to 15, the minimum
    // lowers before from 3 to 1, which makes the range empty instead of reversed.
    const std::size_t before = claimFromScratch ? 0 : std::min(PassedCount(thresholds, UserValue), after);
    ThresholdList candidates(thresholds.begin() + static_cast<std::ptrdiff_t>(before),
                             thresholds.begin() + static_cast<std::ptrdiff_t>(after));
    // Stored after the old value was used for the range, and before the look-ups, so a later
    // rejection does not undo it.
    UserValue = newValue;
    if (candidates.empty()) return Result::Resolved({});

    std::vector<Engine::Promise<ProductPtr>> lookups;
    for (const auto& candidate : candidates) {
        // A threshold without a prize has nothing to look up: a failed look-up, not a crash.
        if (!candidate->Prize) {
            return Result::Rejected(std::runtime_error(std::string(AchievementsCatalogue::kNoPrize) +
                                                       std::to_string(candidate->ThresholdValue)));
        }
        // One look-up for each candidate, in the same order, so the results can be matched by
        // index.
        lookups.push_back(candidate->Prize->GetShopProduct(false));
    }
    // The list is captured by value because the callbacks may run after this method has returned.
    return Engine::Promise<ProductPtr>::All(std::move(lookups))
        .Then([candidates](const std::vector<ProductPtr>& products) {
            std::vector<Engine::Promise<bool>> answers;
            for (std::size_t i = 0; i < products.size(); ++i) {
                const auto& prize = *candidates[i]->Prize;
                if (!products[i]) {
                    throw std::runtime_error("Prize not found: " + prize.CategoryId.value_or("") + "/" +
                                             prize.ProductId.value_or(""));
                }
                // A refusal here drops only that threshold from the result, whereas a missing
                // product fails the whole request.
                answers.push_back(products[i]->CheckAuthorizedToAddQuantity(prize.Quantity));
            }
            return Engine::Promise<bool>::All(std::move(answers)).Then([candidates](const std::vector<bool>& allowed) {
                ThresholdList kept;
                for (std::size_t i = 0; i < candidates.size(); ++i)
                    if (allowed[i]) kept.push_back(candidates[i]);
                return kept;
            });
        });
}

// Stores the value like the method it calls. True means that at least one newly passed threshold
// has a prize that may be added; a failed look-up rejects instead of giving false.
Engine::Promise<bool> Achievement::UpdateUserValueAndCheckReward(std::int32_t achievementValue, bool isIncrement) {
    return UpdateUserValueAndGetThresholds(achievementValue, isIncrement, false)
        .Then([](const ThresholdList& passed) { return !passed.empty(); });
}

void Achievement::RegisterActionToken(const std::optional<std::string>& actionId,
                                      const std::optional<std::string>& actionToken, std::int32_t thresholdIndex) {
    // The index counts positions in the current list, which after a sorting Init may differ from
    // the JSON order. A bad index or a missing list is logged and ignored.
    if (!Thresholds || thresholdIndex < 0 || static_cast<std::size_t>(thresholdIndex) >= Thresholds->size()) {
        DovixLog::Log(LogSource::Achievements, std::string(kNoSuchThreshold) + std::to_string(thresholdIndex));
        return;
    }
    (*Thresholds)[static_cast<std::size_t>(thresholdIndex)]->RegisterActionToken(actionId, actionToken);
}

void Achievement::Save(bool isAdmin) {
    const std::string prefix(isAdmin ? AchievementsCatalogue::ADMIN_CACHE_KEY : AchievementsCatalogue::CACHE_KEY);
    // The cache key is the prefix, an underscore and the id; without an id it ends in the
    // underscore. shared_from_this throws if no shared pointer owns this object.
    DevTools::Cache::DataCache::CacheOne<Achievement>(prefix + "_" + Id.value_or(""), shared_from_this(), -1,
                                                      DevTools::Cache::TIME_UNIT::Milliseconds, false);
}

void Achievement::LinkThresholds() {
    if (!Thresholds) return;
    // The links are weak because the achievement already owns its thresholds, and strong ones
    // would keep both alive forever. Without a shared owner the links are empty.
    const std::weak_ptr<Achievement> self = weak_from_this();
    for (const auto& threshold : *Thresholds) threshold->Achievement = self;
}

} // namespace Vorbex::Services::MetaGame::Achievements::Model
