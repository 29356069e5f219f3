#pragma once

#include "backend/cache/TIME_UNIT.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorbex::Services::CustomUserData {

// One part of the player's data that keeps itself in a data-cache entry (its lifetime and keep-on-logout flag
// are the module's) and travels to and from the backend's custom-user-data routes as its JSON form.
// A module kind overrides Init and ToJSON (they throw NotImplementedError here) and Reset.
class DataSaveModule : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    // Calls Reset(); a derived module's constructor calls its own Reset() as well, since C++ does not reach
    // overrides from a base constructor.
    DataSaveModule(std::int64_t delay, DevTools::Cache::TIME_UNIT timeUnit, bool keepOnLogout);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    std::string GetPageIndex(const std::string& pageIndexKey) const override;
    // Back to the module's empty state.
    virtual void Reset();
    // Run after a pull has read the module; resolves with true here.
    virtual Engine::Promise<bool> CustomInit();

    // Writes the module's entry under its registry key (nothing when it is not registered).
    void Save() const;
    // Reset, then Init from the entry under the data-cache key, when there is one.
    void Restore(const std::string& key, bool forceReset);
    // Writes ToJSON() as the entry under the data-cache key.
    void Cache(const std::string& key) const;

    std::int64_t Delay;
    DevTools::Cache::TIME_UNIT TimeUnit;
    bool KeepOnLogout;
};

} // namespace Vorbex::Services::CustomUserData
