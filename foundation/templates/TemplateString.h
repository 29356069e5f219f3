#pragma once

#include "foundation/json/OrderedMap.h"

#include <functional>
#include <optional>
#include <string>

namespace Dovix::Tools::Class {

// Fills "{{key}}" placeholders in a text.
class TemplateString {
public:
    // Keys in the order they are applied; a null value removes its placeholder.
    using Replacement = Vorbex::Libs::JSON::OrderedMap<std::string, std::optional<std::string>>;
    // Turns a key into its placeholder, in place of "{{" + key + "}}".
    using TemplatePredica = std::function<std::string(const std::string& key)>;

    // Every occurrence of each key's placeholder, key by key, is replaced by the key's value. Placeholders and
    // values are taken literally: a "$" in a value or a "." in a key is just that character. An empty
    // placeholder replaces nothing. Logs "replacement string " + placeholder for every key.
    static std::string replace(std::string input, const Replacement& replacement,
                               const TemplatePredica& templatePredica = {});
};

} // namespace Dovix::Tools::Class
