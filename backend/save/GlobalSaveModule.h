#pragma once

#include "backend/save/DataSaveModule.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <string>

namespace Vorbex::Services::CustomUserData {

// A free JSON object; its JSON form is the object itself.
class GlobalSaveModule : public DataSaveModule {
public:
    using DataSaveModule::Init;

    GlobalSaveModule();

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    void Reset() override;

    // A null or JSON-null value is ignored.
    void Set(const std::string& key, const Libs::JSON::JSONNodePtr& value);
    // The member, or defaultValue when the object has no such key.
    Libs::JSON::JSONNodePtr Get(const std::string& key, const Libs::JSON::JSONNodePtr& defaultValue) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    std::shared_ptr<Libs::JSON::JSONObject> obj;
};

} // namespace Vorbex::Services::CustomUserData
