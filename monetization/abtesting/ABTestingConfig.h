#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vorbex::VPM::ABTesting {

// One A/B test as the scene sets it up.
class ABTestingConfig {
public:
    class Group {
    public:
        Group() = default;
        // Named after its position: GetGroupKey(abTestingConfigGroupsIndex).
        Group(std::int32_t abTestingConfigGroupsIndex, std::int32_t probability);

        // "A" to "Z" for 0 to 25 (a negative index counts as 0), "OTHER" from 26 on.
        static std::string GetGroupKey(std::int32_t index);

        std::string groupName;
        // The group's weight in a draw.
        std::int32_t probability = 0;
    };

    class FinishedConfig {
    public:
        bool isABTestFinished = false;
        // 1-based position of the group everyone gets once the test is finished.
        std::int32_t indexKeepedGroup = 0;
        bool keepTheirGroups = false;
    };

    std::string ABTestName;
    std::vector<std::shared_ptr<Group>> groups;
    bool forceGroupToOldUser = false;
    // 1-based position of the group given to returning players.
    std::int32_t indexOldUserGroup = 0;
    FinishedConfig finishedConfig;
};

} // namespace Vorbex::VPM::ABTesting
