/*
 * Pairs a map of product names to flags with the JSON overrides that let the flags be loaded and
 * saved as one object.
 */
#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/OrderedMap.h"

#include <memory>
#include <string>

namespace Vorbex::Services::Monetization::IAP {

// The bought flags by product name, saved as {"NoAds": true, ...}.
class IAPSaves : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    // By itself this override would hide any other Init overloads of the base class, which the
    // using-declaration above keeps callable.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    void Set(const std::string& name, bool value);
    bool Has(const std::string& name) const;

    Libs::JSON::OrderedMap<std::string, bool> _hasBought;
};

} // namespace Vorbex::Services::Monetization::IAP
