/*
 * Decides which group a player belongs to and remembers it in the data cache. GetGroup tries its
 * sources in a fixed order: a finished test's setting, the stored group, the fixed group for
 * returning players, then a weighted draw. A newly chosen group is stored, so later calls on a
 * running test return it from the cache without another draw or report. SetMyGroup writes or
 * deletes the same cache entry, and so changes what GetGroup answers next while the test is
 * running.
 */
#include "monetization/abtesting/ABTesting.h"

#include "backend/account/UserDataInfos.h"
#include "backend/cache/DataCache.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/log/DovixLog.h"
#include "monetization/analytics/AnalyticsCenter.h"

#include <cstddef>
#include <stdexcept>

namespace Vorbex::VPM::ABTesting {

namespace {
using Services::DevTools::Cache::DataCache;
using Services::DevTools::Cache::TIME_UNIT;
using Services::UI::Orlacon::DovixLog;
using Services::UI::Orlacon::LogSource;
} // namespace

void ABTesting::Start() {
    for (const auto& test : ABTestingConfigs) {
        if (!test) continue;
        // Positions count from 1, so the default 0 means that no group was picked. This only logs;
        // GetGroup still handles the test.
        if (test->forceGroupToOldUser && test->indexOldUserGroup <= 0) {
            Engine::Log::Error("[ABTesting] You need to select a group for the old users for AB test : " +
                               test->ABTestName);
        }
        const auto& finished = test->finishedConfig;
        if (finished.isABTestFinished && !finished.keepTheirGroups && finished.indexKeepedGroup <= 0) {
            Engine::Log::Error("[ABTesting] You need to select an option when AB Test is finished, for ab test : " +
                               test->ABTestName);
        }
    }
}

std::optional<std::string> ABTesting::GetGroup(const std::string& abTestName) {
    const auto test = Find(abTestName);
    if (!test) {
        DovixLog::Log(LogSource::ABTesting, "No AB test with name : " + abTestName);
        return std::nullopt;
    }
    const std::string stored = GetABGroupDataCache(abTestName);
    const bool firstSession = Services::MetaGame::UserDataInfos::UserDataInfos::Instance()->IsFirstSession;

    if (test->finishedConfig.isABTestFinished) return FinishedGroup(*test, stored);
    if (!stored.empty()) return stored;

    std::optional<std::string> group;
    if (!firstSession && test->forceGroupToOldUser) {
        if (test->indexOldUserGroup >= 1) {
            // Position 1 is groups[0]; with two groups, 3 gives position 2 and throws.
            const std::int32_t position = test->indexOldUserGroup - 1;
            if (static_cast<std::size_t>(position) >= test->groups.size()) {
                throw std::runtime_error("Group index " + std::to_string(position) + " does not exist in AB test " +
                                         test->ABTestName);
            }
            if (const auto& chosen = test->groups[static_cast<std::size_t>(position)]) group = chosen->groupName;
        }
    } else {
        group = NewGroup(*test);
    }
    // There is no group when the forced position is below 1 or its entry is null. Nothing is
    // stored, so the next call tries again.
    if (!group) {
        DovixLog::Log("Check if the probabilities are well informed for AB test " + test->ABTestName);
        return std::nullopt;
    }
    Store(abTestName, *group);
    // A stored group returns earlier, so this event goes out only when a group has just been
    // assigned.
    Services::ExternalServices::Analytics::AnalyticsCenter::SendGamePlayEvent(
        "ab " + test->ABTestName + " " + *group, 1.0f);
    return group;
}

std::optional<std::string> ABTesting::FinishedGroup(const ABTestingConfig& test, const std::string& stored) {
    // Keeping groups takes precedence over indexKeepedGroup; a player with none stored gets none.
    if (test.finishedConfig.keepTheirGroups) {
        if (stored.empty()) return std::nullopt;
        return stored;
    }
    const std::int32_t position = test.finishedConfig.indexKeepedGroup - 1;
    // An indexKeepedGroup of 0 gives -1, which means no group was selected.
    if (position < 0) return std::nullopt;
    if (static_cast<std::size_t>(position) >= test.groups.size()) {
        DovixLog::LogWarning("Group index " + std::to_string(position) + " does not exist in AB testing " +
                             test.ABTestName);
        return std::nullopt;
    }
    const auto& kept = test.groups[static_cast<std::size_t>(position)];
    if (!kept) return std::nullopt;
    // Overwrites the old group in the cache, without an analytics event.
    Store(test.ABTestName, kept->groupName);
    return kept->groupName;
}

std::optional<std::string> ABTesting::NewGroup(const ABTestingConfig& test) {
    std::vector<std::string> drawList;
    for (const auto& group : test.groups) {
        if (!group) continue;
        // Each group enters the list as often as its weight: A with 3 and B with 1 give A, A, A,
        // B, so A holds three of the four places. A weight of 0 or less adds nothing.
        for (std::int32_t i = 0; i < group->probability; ++i) drawList.push_back(group->groupName);
    }
    if (drawList.empty()) throw std::runtime_error("You need to add groups in your AB test : " + test.ABTestName);
    return Tools::Extensions::ListExtension::RandomElement(drawList, &Engine::Random::Generator());
}

std::shared_ptr<ABTestingConfig::Group> ABTesting::SetMyGroup(const std::string& abTestName,
                                                             const std::string& groupName) {
    const auto test = Find(abTestName);
    if (!test) return nullptr;
    for (const auto& group : test->groups) {
        if (group && group->groupName == groupName) {
            Store(abTestName, groupName);
            return group;
        }
    }
    // With the entry gone, the next GetGroup on a running test assigns a group afresh.
    DataCache::RemoveOne(GetABDataCacheKey(abTestName));
    return nullptr;
}

std::string ABTesting::GetABDataCacheKey(const std::string& abTestName) { return "AB_GROUP_" + abTestName; }

std::string ABTesting::GetABGroupDataCache(const std::string& abTestName) {
    // The default is an empty text node, so a missing entry reads as the empty text that GetGroup
    // takes for no group.
    const auto value = DataCache::GetValue(GetABDataCacheKey(abTestName), Libs::JSON::ToNode(std::string()));
    return Libs::JSON::JSONNode::ToText(value).value_or(std::string());
}

void ABTesting::SetIronSourceSegment(const std::string& abTestName, const std::optional<std::string>& groupName) {
    if (!groupName) {
        DovixLog::LogWarning(LogSource::ABTesting,
                             "Check if the probabilities are well informed for AB test " + abTestName);
    }
}

std::shared_ptr<ABTestingConfig> ABTesting::Find(const std::string& abTestName) const {
    for (const auto& test : ABTestingConfigs) {
        // If two tests share a name, the first in the list is used.
        if (test && test->ABTestName == abTestName) return test;
    }
    return nullptr;
}

void ABTesting::Store(const std::string& abTestName, const std::string& groupName) {
    DataCache::CacheValue(GetABDataCacheKey(abTestName), groupName, -1, TIME_UNIT::Milliseconds, false);
}

} // namespace Vorbex::VPM::ABTesting
