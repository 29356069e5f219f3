#pragma once

#include "backend/application/Application.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONExtensions.h"
#include "foundation/json/JSONObject.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::Nimbrel {

// An organization of the backend with its applications: {"name", "slug", "icon_url", "applications"}.
class Organization : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    Organization() = default;

    // A null object counts as an empty one. An object without "applications" first receives an empty array
    // under that key.
    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;
    // Slug, whatever the key.
    std::string GetPageIndex(const std::string& pageIndexKey) const override;

    std::optional<std::string> Name;
    std::optional<std::string> Slug;
    std::optional<std::string> IconURL;
    Tools::Extensions::ModelList<Application> Applications;
};

} // namespace Vorbex::Services::Nimbrel
