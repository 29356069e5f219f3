/*
 * Reads an application's settings from JSON, fills in defaults, writes them back and computes the
 * Android version code. Init reads the slugs first because the default Android id is built from
 * them. Some fields keep their earlier value when their key is missing and others are reset, so
 * repeated Init calls on one object are not equal to a fresh load. ToJSON leaves the key store
 * fields out unless they are asked for.
 */
#include "backend/application/Application.h"

#include "engine/settings/Application.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/DictionnaryExtensions.h"
#include "foundation/json/JSONNumberFormat.h"

#include <cctype>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Vorbex::Services::Nimbrel {
namespace {

using Libs::JSON::IsNullLike;
using Libs::JSON::JSONNode;
using Libs::JSON::JSONNodePtr;
using Libs::JSON::JSONObject;

// The node of a key, or null when the key gives nothing usable (no node, a JSON null, a placeholder).
JSONNodePtr Present(const std::shared_ptr<JSONObject>& json, std::string_view key) {
    auto node = json->Get(key);
    return IsNullLike(node) ? nullptr : node;
}

std::optional<std::string> TextOf(const std::shared_ptr<JSONObject>& json, std::string_view key) {
    const auto node = Present(json, key);
    return node ? JSONNode::ToText(node) : std::nullopt;
}

// A decimal 32-bit integer: optional blanks around, an optional sign, digits.
std::int64_t ParseInt32(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text, blanks alone and a lone sign, such as the middle part of "1..3".
    if (text.empty()) throw FormatError();
    std::int64_t value = 0;
    bool overflow = false;
    for (const char c : text) {
        if (c < '0' || c > '9') throw FormatError();
        // Adding stops once the value is out of range, so a very long digit string cannot overflow
        // 64 bits. The loop still runs on, so a bad character later in the text gives FormatError
        // and not OverflowError.
        if (!overflow) value = value * 10 + (c - '0');
        // The limit is one above the 32-bit maximum because the sign is applied later: 2147483648
        // is valid as a negative number and is refused below as a positive one.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) overflow = true;
    }
    if (negative) value = -value;
    if (overflow || value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        throw OverflowError();
    return value;
}

} // namespace

Application::Application() : VersionNumber(Engine::Application::Version()) {}

Application::Application(const JSONObjectPtr& json) : Application() { Init(json); }

void Application::Init(const JSONObjectPtr& source) {
    // A null source is read as an empty object, so the defaults below are still applied.
    const auto json = IsNullLike(source) ? std::make_shared<JSONObject>() : source;

    Name = TextOf(json, "name");
    Slug = TextOf(json, "slug");
    IconURL = TextOf(json, "icon_url");

    const auto organization = Present(json, "organization");
    // The nested slug wins over the flat key: an organization slug "north" beside "orgSlug":
    // "south" gives "north". "orgSlug" is used when the organization or its slug is missing.
    const auto organizationSlug = organization ? organization->Get("slug") : nullptr;
    if (organization && !IsNullLike(organizationSlug)) OrgSlug = JSONNode::ToText(organizationSlug);
    else OrgSlug = TextOf(json, "orgSlug");

    // A missing key keeps an id set earlier; the empty default applies only when there is none
    // yet. The Android id and the version number below work the same way.
    if (const auto text = TextOf(json, "iosAppId")) iOSAppId = text;
    else if (!iOSAppId) iOSAppId = std::string();

    // Needs OrgSlug and Slug from above: "north" and "game" give "com.north.game". Once set, the
    // id is not rebuilt when a later Init brings other slugs.
    if (const auto text = TextOf(json, "androidAppId")) AndroidAppId = text;
    else if (!AndroidAppId) AndroidAppId = "com." + OrgSlug.value_or("") + "." + Slug.value_or("");

    // The constructors already start from the running application's version, so "0.0.1" is reached
    // only when the field holds nothing by now.
    if (const auto text = TextOf(json, "versionNumber")) VersionNumber = text;
    else if (!VersionNumber) VersionNumber = std::string("0.0.1");

    if (const auto node = Present(json, "buildNumber")) BuildNumber = node->AsInt();

    // Unlike the ids above, the key store fields do not keep earlier values: a missing key empties
    // them.
    KeyStoreName = TextOf(json, "keystoreName").value_or("");
    KeyStorePass = TextOf(json, "keystorePass").value_or("");

    const auto liveOps = Present(json, "liveOps");
    // A missing node or one that gives no object becomes an empty object, so LiveOps is never null
    // after Init.
    LiveOps = liveOps ? liveOps->AsObject() : nullptr;
    if (!LiveOps) LiveOps = std::make_shared<JSONObject>();

    // Cleared first so that modules from an earlier Init do not survive into this one.
    ModulesConfig.clear();
    const auto modulesNode = Present(json, "modules");
    if (const auto modules = modulesNode ? modulesNode->AsObject() : nullptr) {
        // The daily reward is kept twice: here as a typed configuration, and by the loop below as
        // a raw entry of ModulesConfig.
        if (const auto dailyReward = Present(modules, "daily_reward"))
            DailyReward = std::make_shared<MetaGame::DailyRewards::Model::DailyRewardConfig>(dailyReward->AsObject());
        for (const auto& [key, module] : *modules) ModulesConfig.insert_or_assign(key, module->AsObject());
    }
}

Application::JSONObjectPtr Application::ToJSON() const { return ToJSON(false); }

// The overload without a parameter passes false, so the key store name and password are written
// only by a caller that asks for them.
Application::JSONObjectPtr Application::ToJSON(bool withKeyStore) const {
    auto json = std::make_shared<JSONObject>();
    json->Add("name", Name);
    json->Add("slug", Slug);
    json->Add("orgSlug", OrgSlug);
    json->Add("iosAppId", iOSAppId);
    json->Add("androidAppId", AndroidAppId);
    json->Add("versionNumber", VersionNumber);
    json->Add("buildNumber", BuildNumber);
    json->Add("icon_url", IconURL);
    if (withKeyStore) {
        json->Add("keystoreName", KeyStoreName);
        json->Add("keystorePass", KeyStorePass);
    }
    json->Add("modules", Tools::Extensions::DictionnaryExtensions::ConvertToJSON(ModulesConfig));
    json->Add("liveOps", LiveOps);
    // This is a top-level copy; Init reads the daily reward from "modules", not from this key.
    if (DailyReward) json->Add("daily_reward", DailyReward->ToJSON());
    return json;
}

std::string Application::GetPageIndex(const std::string&) const { return Slug.value_or(""); }

// Weights the three version parts by 1000000, 10000 and 100 and adds the build number: "2.3.4"
// with build 5 gives 2030405.
std::int32_t Application::GetAndroidVersionCode() const {
    // The parts are views into this string, so it must stay alive and unchanged until they are
    // parsed.
    const std::string version = VersionNumber.value_or("");
    std::vector<std::string_view> parts;
    std::string_view rest = version;
    for (;;) {
        const auto dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // The count is checked before the parts are indexed. An unset version splits into one empty
    // part and is refused here.
    if (parts.size() != 3) throw std::runtime_error("Your Version Number should be M.m.b (3 digits).");
    // In 64 bits: large parts would wrap a 32-bit sum into a code the store takes for another version.
    const std::int64_t code =
        ParseInt32(parts[0]) * 1000000 + ParseInt32(parts[1]) * 10000 + ParseInt32(parts[2]) * 100 + BuildNumber;
    // "2147.48.36" with build 47 gives exactly 2147483647 and passes; build 48 throws.
    if (code > std::numeric_limits<std::int32_t>::max() || code < std::numeric_limits<std::int32_t>::min()) {
        throw OverflowError("The Android version code of version " + version + " build " +
                            std::to_string(BuildNumber) + " is " + std::to_string(code) +
                            ", beyond the 32-bit range.");
    }
    return static_cast<std::int32_t>(code);
}

void Application::UpdatePlexaSetting() {}

} // namespace Vorbex::Services::Nimbrel
