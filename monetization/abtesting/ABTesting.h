#pragma once

#include "foundation/singleton/PlexaSingleton.h"
#include "monetization/abtesting/ABTestingConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorbex::VPM::ABTesting {

// Puts the player in one group of each A/B test of the scene, for good: a new player is drawn by weight, a
// returning player can be forced into a fixed group, a finished test hands out a fixed group or keeps the groups
// already given. The group lives in the data cache under "AB_GROUP_" + test name (no expiry, dropped on log-out)
// and a draw is announced once to analytics. Main thread only.
class ABTesting : public PlexaSingleton<ABTesting> {
public:
    using Group = ABTestingConfig::Group;

    // Logs the configuration errors of the tests.
    void Start() override;

    // The player's group of the test; none for an unknown test or when no group can be given. Throws
    // std::runtime_error when a draw has nothing to draw from or a returning player's group does not exist.
    std::optional<std::string> GetGroup(const std::string& abTestName);
    // Makes groupName the player's group of the test. Unknown group: the stored group is deleted and none is
    // returned; unknown test: nothing changes.
    std::shared_ptr<Group> SetMyGroup(const std::string& abTestName, const std::string& groupName);

    static std::string GetABDataCacheKey(const std::string& abTestName);
    // The stored group, or the empty text.
    static std::string GetABGroupDataCache(const std::string& abTestName);
    static void SetIronSourceSegment(const std::string& abTestName, const std::optional<std::string>& groupName);

    std::vector<std::shared_ptr<ABTestingConfig>> ABTestingConfigs;

private:
    std::shared_ptr<ABTestingConfig> Find(const std::string& abTestName) const;
    static void Store(const std::string& abTestName, const std::string& groupName);
    static std::optional<std::string> FinishedGroup(const ABTestingConfig& test, const std::string& stored);
    static std::optional<std::string> NewGroup(const ABTestingConfig& test);
};

} // namespace Vorbex::VPM::ABTesting
