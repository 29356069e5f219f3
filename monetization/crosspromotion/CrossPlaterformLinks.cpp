/*
 * Keeps a promoted application's links by key and builds the click link from one of them. Init
 * fills the map from a JSON record and ToJSON writes it back. GetURL takes the link BaseLink finds
 * and adds the query fields that identify the device, the promoting application and this click.
 */
#include "monetization/crosspromotion/CrossPlaterformLinks.h"

#include "backend/application/ApplicationController.h"
#include "backend/request/ActionToken.h"
#include "engine/settings/Application.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/net/WebRequest.h"

namespace Vorbex::Services::MetaGame::CrossPromotion {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONObject;

CrossPlaterformLinks::CrossPlaterformLinks(const std::shared_ptr<JSONObject>& json) {
    if (json) Init(json);
}

void CrossPlaterformLinks::Init(const std::shared_ptr<JSONObject>& json) {
    if (!json) return;
    for (const auto& [key, value] : *json) {
        // A value with no text form is skipped, so its key stays absent. Entries are merged into
        // the map: a second Init replaces equal keys but keeps the others.
        if (auto url = JSONNode::ToText(value)) links.InsertOrAssign(key, std::move(*url));
    }
}

std::shared_ptr<JSONObject> CrossPlaterformLinks::ToJSON() const {
    auto json = std::make_shared<JSONObject>();
    for (const auto& [key, url] : links) json->Set(key, url);
    return json;
}

bool CrossPlaterformLinks::TryGetValue(const std::string& key, std::string& url) const {
    const std::string* found = links.Find(key);
    if (!found) return false;
    // The output is written only on success, so a caller's default in url survives a missing key.
    url = *found;
    return true;
}

std::optional<std::string> CrossPlaterformLinks::BaseLink() const {
    // Array order decides, not the order in the record: with "ios" and "web" both present, "web"
    // wins. A key outside PLATFORM_KEYS is kept in the map but never used here.
    for (const std::string_view key : PLATFORM_KEYS) {
        if (const std::string* url = links.Find(key)) return *url;
    }
    return std::nullopt;
}

std::optional<std::string> CrossPlaterformLinks::GetURL(const std::optional<std::string>& adsFormat,
                                                        const std::optional<std::string>& creativeId) const {
    const auto baseLink = BaseLink();
    if (!baseLink) return std::nullopt;

    std::string siteId;
    const auto application = Nimbrel::ApplicationController::GetApplication();
    if (application && application->Slug && !application->Slug->empty())
        siteId = *application->Slug;
    else
        siteId = Engine::Application::Identifier();
    // Both parts are needed, or neither is added: slug "mygame", format "popup" and creative "c1"
    // give "mygame$popup$c1".
    if (adsFormat && creativeId) siteId += "$" + *adsFormat + "$" + *creativeId;

    auto fields = std::make_shared<JSONObject>();
    fields->Set("advertising_id", Engine::SystemInfo::DeviceUniqueIdentifier());
    fields->Set("site_id", siteId);
    // A new id is made on every call, so build the link once per click rather than keeping it for
    // later ones.
    fields->Set("remote_click_id", Security::ActionToken::NewGuid());
    return Tools::NET::WebRequest::BuildQueryString(*baseLink, fields);
}

} // namespace Vorbex::Services::MetaGame::CrossPromotion
