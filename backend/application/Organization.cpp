/*
 * Converts an organization and its nested application records to and from JSON, with Slug as its
 * page index.
 */
#include "backend/application/Organization.h"

#include "foundation/json/JSONArray.h"

namespace Vorbex::Services::Nimbrel {

using Libs::JSON::JSONArray;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;
using Tools::Extensions::JSONExtensions;

void Organization::Init(const std::shared_ptr<JSONObject>& source) {
    const auto json = Libs::JSON::IsNullLike(source) ? std::make_shared<JSONObject>() : source;
    // Ensures that the AsArray call below has a node to work on. For a null source the array goes
    // into the temporary object, otherwise into the caller's.
    if (!json->Has("applications")) json->Set("applications", std::make_shared<JSONArray>());
    Name = JSONNode::ToText(json->Get("name"));
    Slug = JSONNode::ToText(json->Get("slug"));
    IconURL = JSONNode::ToText(json->Get("icon_url"));
    // The list is replaced, not extended, when Init runs again.
    Applications = JSONExtensions::ConvertIntoList<Application>(json->Get("applications")->AsArray())
                       .value_or(Tools::Extensions::ModelList<Application>{});
}

std::shared_ptr<JSONObject> Organization::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    json->Add("name", Name);
    json->Add("slug", Slug);
    json->Add("icon_url", IconURL);
    json->Add("applications", JSONExtensions::ConvertIntoJSONArray<Application>(Applications));
    return json;
}

// An organization without a slug gives an empty index, not an error.
std::string Organization::GetPageIndex(const std::string&) const { return Slug.value_or(""); }

} // namespace Vorbex::Services::Nimbrel
