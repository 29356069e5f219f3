#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// A request kept in the request pool, stored as {"route", "parameters", "useAppSlug"}.
class APIRequest : public Libs::JSON::JSONBasedClass {
public:
    APIRequest() = default;
    APIRequest(std::string route, std::shared_ptr<Libs::JSON::JSONObject> parameters, bool useAppSlug);

    // Administrator routes: the route contains "admin" or "master" (case-sensitive).
    bool UseAdmin() const;

    // Reads the three keys; nothing for a null-like object.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    using Libs::JSON::JSONBasedClass::Init;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    std::string Route;
    std::shared_ptr<Libs::JSON::JSONObject> Parameters;
    bool UseAppSlug = false;
};

} // namespace Vorbex::Services::DevTools::Request
