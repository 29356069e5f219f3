/*
 * Applies the replacements one after another, each to the text the previous one produced, so the
 * order of the keys can change the result.
 */
#include "foundation/templates/TemplateString.h"

#include "engine/log/Log.h"

namespace Dovix::Tools::Class {

namespace {

std::string ReplaceAll(const std::string& text, const std::string& placeholder, const std::string& value) {
    // An empty placeholder would match without moving forward, and the loop would never end.
    if (placeholder.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += value;
        // Continues after the placeholder in the source text, so an inserted value is not searched
        // again for the same key.
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace

std::string TemplateString::replace(std::string input, const Replacement& replacement,
                                    const TemplatePredica& templatePredica) {
    for (const auto& [key, value] : replacement) {
        const std::string placeholder = templatePredica ? templatePredica(key) : "{{" + key + "}}";
        Engine::Log::Info("replacement string " + placeholder);
        // With a set to "{{b}}" and then b to "x", "{{a}}" ends as "x"; in the opposite order it
        // ends as "{{b}}".
        input = ReplaceAll(input, placeholder, value.value_or(std::string()));
    }
    return input;
}

} // namespace Dovix::Tools::Class
