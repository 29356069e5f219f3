#pragma once

#include "backend/save/DataSaveModule.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorbex::Services::CustomUserData {

// The unlocked elements and the active one: {"active_element": text} when one is set, {"unlocked_elements":
// [...]} when any is unlocked.
class ShopSaveModule : public DataSaveModule {
public:
    using DataSaveModule::Init;

    ShopSaveModule();

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    void Reset() override;

    const std::optional<std::string>& Activated() const { return activeElement; }
    bool IsActive(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const;
    void Unlock(const std::string& id);
    // Only an unlocked element becomes active.
    void Activate(const std::string& id);

    std::optional<std::string> activeElement;
    std::vector<std::string> unlockedElements;
};

} // namespace Vorbex::Services::CustomUserData
