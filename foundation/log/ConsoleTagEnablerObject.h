#pragma once

#include "foundation/log/LogSource.h"
#include "foundation/log/TagEnabler.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::UI::Orlacon {

// The tag filter of the log front end, a settings asset. Its asset text is JSON:
//   {"TagsEnabled": [{"source": "Ads", "enabled": true}, ...], "CustomFlagKey": "...", "CustomTagsEnabled": true}
// where "source" is a source's name or its number. A filter without a list starts with every source off and
// custom tags on.
class ConsoleTagEnablerObject {
public:
    // Null for an asset text that is not a JSON object (what is wrong is in the error).
    static std::shared_ptr<ConsoleTagEnablerObject> FromAssetText(std::string_view text, std::string* error = nullptr);

    void CreateDictionary();
    void SetTag(LogSource source, bool enabled);
    void EnableTag(LogSource tag, bool enabled);
    void SetAllTags(bool enabled);
    // The first entry for that source, or null (valid until the list changes).
    const TagEnabler* GetTag(LogSource source) const;
    bool IsTagEnabled(LogSource tag);
    bool AreCustomTagsEnabled();
    std::map<LogSource, bool> GetTags();

    std::optional<std::vector<TagEnabler>> TagsEnabled;
    std::string CustomFlagKey = "CUSTOM_FLAGS_ENABLED";
    bool CustomTagsEnabled = true;

private:
    void EnsureList();
};

} // namespace Vorbex::Services::UI::Orlacon
