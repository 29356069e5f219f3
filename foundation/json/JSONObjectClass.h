#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONNodePool.h"

namespace Vorbex::Libs::JSON {

// A model that is just the object it was given (held, not copied).
class JSONObjectClass : public JSONBasedClass {
public:
    using JSONBasedClass::Init;

    void Init(const std::shared_ptr<JSONObject>& json) override;
    std::shared_ptr<JSONObject> ToJSON() const override { return Data; }
    // The compact text of Data; the key is not used.
    std::string GetPageIndex(const std::string& pageIndexKey) const override;

    // Never null: an uninitialised model writes as an empty object.
    std::shared_ptr<JSONObject> Data = MakeNode<JSONObject>();
};

} // namespace Vorbex::Libs::JSON
