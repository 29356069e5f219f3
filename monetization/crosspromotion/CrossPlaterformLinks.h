#pragma once

#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/OrderedMap.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Services::MetaGame::CrossPromotion {

// A promoted application's links by platform key ("universal", "android", "web", "ios"), as the record gives them.
class CrossPlaterformLinks : public Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;

    // The order in which the click link is looked up.
    static constexpr std::array<std::string_view, 4> PLATFORM_KEYS = {"universal", "android", "web", "ios"};

    CrossPlaterformLinks() = default;
    explicit CrossPlaterformLinks(const std::shared_ptr<Libs::JSON::JSONObject>& json);

    void Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) override;
    std::shared_ptr<Libs::JSON::JSONObject> ToJSON() const override;

    bool TryGetValue(const std::string& key, std::string& url) const;
    // The link of the first platform key present; none when there is none.
    std::optional<std::string> BaseLink() const;

    // The click-tracking link: the first platform link with "advertising_id" (the device's identifier),
    // "site_id" (the selected application's slug, else the engine's application identifier; with both a format
    // and a creative, followed by "$" + format + "$" + creative) and a new "remote_click_id". None when no
    // platform key holds a link.
    std::optional<std::string> GetURL(const std::optional<std::string>& adsFormat,
                                      const std::optional<std::string>& creativeId) const;

    Libs::JSON::OrderedMap<std::string, std::string> links;
};

} // namespace Vorbex::Services::MetaGame::CrossPromotion
