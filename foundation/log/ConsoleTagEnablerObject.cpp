/*
 * Builds a list of per-source switches from JSON text and answers queries on it. While the
 * optional list is absent, the first query or EnableTag fills it with defaults; a list that was
 * loaded, even an empty one, is kept as it stands. Queries can therefore write to the object, so
 * use from several threads needs a lock.
 */
#include "foundation/log/ConsoleTagEnablerObject.h"

#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

#include <exception>

namespace Vorbex::Services::UI::Orlacon {

using Libs::JSON::JSONNODE_TYPE;

std::shared_ptr<ConsoleTagEnablerObject> ConsoleTagEnablerObject::FromAssetText(std::string_view text,
                                                                                std::string* error) {
    // Passes the reason to callers that asked for it and yields null, so each check below is a
    // single return.
    auto fail = [error](std::string why) -> std::shared_ptr<ConsoleTagEnablerObject> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    Libs::JSON::JSONNodePtr root;
    try {
        root = Libs::JSON::JSON::Parse(text);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!root || root->Tag() != JSONNODE_TYPE::Object) return fail("the asset is not a JSON object");
    auto object = root->AsObject();

    auto filter = std::make_shared<ConsoleTagEnablerObject>();
    // An absent key leaves the member's default in place.
    if (object->Has("CustomFlagKey")) filter->CustomFlagKey = object->Get("CustomFlagKey")->AsString();
    if (object->Has("CustomTagsEnabled")) filter->CustomTagsEnabled = object->Get("CustomTagsEnabled")->AsBool();
    if (object->Has("TagsEnabled")) {
        auto list = object->Get("TagsEnabled")->AsArray();
        if (!list) return fail("\"TagsEnabled\" is not a list");
        // Created before the loop, so an empty JSON list still counts as present and EnsureList
        // adds no defaults.
        filter->TagsEnabled.emplace();
        for (const auto& entry : list->Children()) {
            if (!entry || entry->Tag() != JSONNODE_TYPE::Object) {
                return fail("a \"TagsEnabled\" entry is not an object");
            }
            auto fields = entry->AsObject();
            if (!fields->Has("source")) return fail("a \"TagsEnabled\" entry has no \"source\"");
            auto sourceNode = fields->Get("source");
            std::optional<LogSource> source;
            if (sourceNode->Tag() == JSONNODE_TYPE::Number) {
                // A number is taken without a check against the known sources, whereas text must
                // match a name exactly: "Ads" is found, "ads" is refused.
                source = static_cast<LogSource>(sourceNode->AsInt());
            } else {
                source = ParseLogSource(sourceNode->AsString());
            }
            if (!source) return fail("unknown log source \"" + sourceNode->AsString() + "\"");
            // An entry without "enabled" is off.
            const bool enabled = fields->Has("enabled") && fields->Get("enabled")->AsBool();
            filter->TagsEnabled->emplace_back(*source, enabled);
        }
    }
    return filter;
}

// Also turns custom tags on, whatever CustomTagsEnabled held before.
void ConsoleTagEnablerObject::CreateDictionary() {
    TagsEnabled.emplace();
    CustomTagsEnabled = true;
    for (LogSource source : kAllLogSources) SetTag(source, false);
}

// Starts from an empty list rather than the defaults, which lets CreateDictionary build those
// defaults through it without recursion.
void ConsoleTagEnablerObject::SetTag(LogSource source, bool enabled) {
    if (!TagsEnabled) TagsEnabled.emplace();
    for (TagEnabler& entry : *TagsEnabled) {
        if (entry.source == source) {
            entry.enabled = enabled;
            return;
        }
    }
    TagsEnabled->emplace_back(source, enabled);
}

void ConsoleTagEnablerObject::EnableTag(LogSource tag, bool enabled) {
    EnsureList();
    SetTag(tag, enabled);
}

void ConsoleTagEnablerObject::SetAllTags(bool enabled) {
    for (LogSource source : kAllLogSources) EnableTag(source, enabled);
}

// Being const, it never creates the list, so it gives null until something else has.
const TagEnabler* ConsoleTagEnablerObject::GetTag(LogSource source) const {
    if (!TagsEnabled) return nullptr;
    for (const TagEnabler& entry : *TagsEnabled) {
        if (entry.source == source) return &entry;
    }
    return nullptr;
}

// A source with no entry in the list counts as off.
bool ConsoleTagEnablerObject::IsTagEnabled(LogSource tag) {
    EnsureList();
    const TagEnabler* entry = GetTag(tag);
    return entry && entry->enabled;
}

bool ConsoleTagEnablerObject::AreCustomTagsEnabled() {
    EnsureList();
    return CustomTagsEnabled;
}

std::map<LogSource, bool> ConsoleTagEnablerObject::GetTags() {
    EnsureList();
    std::map<LogSource, bool> tags;
    for (const TagEnabler& entry : *TagsEnabled) tags[entry.source] = entry.enabled;
    return tags;
}

void ConsoleTagEnablerObject::EnsureList() {
    if (!TagsEnabled) CreateDictionary();
}

} // namespace Vorbex::Services::UI::Orlacon
