/*
 * Keeps one table of terms, languages and texts and looks texts up in the current language.
 * Methods that need the table go through Loaded, which calls Load on first use; Load empties the
 * table, fills it with Read and then picks the language with FirstLanguage. Setting another
 * language raises the changed event after the switch. Subscribing and resetting use the state
 * directly and do not cause a load.
 */
#include "platform/localisation/Localisation.h"

#include "engine/core/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/settings/Application.h"
#include "engine/settings/PlatformEnums.h"
#include "engine/settings/Resources.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Platform::Localisation {
namespace {

constexpr std::string_view kEnglish = "English";
constexpr std::string_view kChinese = "Chinese";

// The std::less<> comparators let terms and languages be looked up by string_view without making a
// std::string first.
struct State {
    bool loaded = false;
    std::vector<std::string> languages;
    // term → language → text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms;
    std::string current = std::string(kEnglish);
    Engine::Event<> changed;
};

State& GetState() {
    static State state;
    return state;
}

bool Knows(const State& state, std::string_view language) {
    return std::find(state.languages.begin(), state.languages.end(), language) != state.languages.end();
}

// A Chinese system language is tried under its own name first and becomes "Chinese" only if the
// table lacks that name. The fallback is "English" even when the table has no such language;
// lookups then give back the terms themselves.
std::string FirstLanguage(const State& state) {
    const Engine::SystemLanguage system = Engine::Application::SystemLanguage();
    std::string name(Engine::ToString(system));
    if (!Knows(state, name) &&
        (system == Engine::SystemLanguage::ChineseSimplified || system == Engine::SystemLanguage::ChineseTraditional))
        name = std::string(kChinese);
    return Knows(state, name) ? name : std::string(kEnglish);
}

// Null when the key is absent or its value is not a string, so an entry whose text is a number is
// skipped by Read.
const std::string* TextOf(const Engine::JsonValue& entry, std::string_view key) {
    const Engine::JsonValue* value = entry.Find(key);
    return value && value->kind == Engine::JsonValue::Kind::String ? &value->text : nullptr;
}

bool Read(State& state, std::string_view resourcePath) {
    const auto text = Engine::Resources::Load(resourcePath);
    if (!text) {
        Engine::Log::Warning("Localisation: no terms at '" + std::string(resourcePath) + "'");
        return false;
    }
    const auto root = Engine::JsonReader::Parse(*text);
    if (!root || root->kind != Engine::JsonValue::Kind::Array) {
        Engine::Log::Warning("Localisation: the terms at '" + std::string(resourcePath) + "' are not a JSON array");
        return false;
    }
    for (const auto& entry : root->items) {
        const std::string* term = TextOf(entry, "term");
        const std::string* language = TextOf(entry, "language");
        const std::string* translation = TextOf(entry, "text");
        if (!term || !language || !translation) {
            Engine::Log::Warning("Localisation: an entry without its term, language or text is skipped");
            continue;
        }
        if (!Knows(state, *language)) state.languages.push_back(*language);
        // When a term and language pair is repeated, the last text wins.
        state.terms[*term][*language] = *translation;
    }
    return true;
}

State& Loaded() {
    State& state = GetState();
    if (!state.loaded) Localisation::Load();
    return state;
}

} // namespace

bool Localisation::Load(std::string_view resourcePath) {
    State& state = GetState();
    // Set before reading, so that a missing or broken resource is not tried again at each lookup.
    state.loaded = true;
    state.languages.clear();
    state.terms.clear();
    const bool read = Read(state, resourcePath);
    // Needs the language list that Read has just filled. It also drops a language chosen earlier,
    // and no change event is raised for that.
    state.current = FirstLanguage(state);
    return read;
}

const std::vector<std::string>& Localisation::Languages() { return Loaded().languages; }

const std::string& Localisation::CurrentLanguage() { return Loaded().current; }

bool Localisation::SetCurrentLanguage(std::string_view language) {
    State& state = Loaded();
    if (!Knows(state, language)) {
        Engine::Log::Warning("Localisation: no texts in '" + std::string(language) + "'");
        return false;
    }
    if (state.current == language) return true;
    state.current = std::string(language);
    // Raised after the switch, since handlers such as LocalisedText::OnLocalize read the current
    // language at once.
    state.changed.Raise();
    return true;
}

Engine::Event<>& Localisation::LanguageChanged() { return GetState().changed; }

std::string Localisation::GetTranslation(std::string_view term) {
    const State& state = Loaded();
    const auto found = state.terms.find(term);
    if (found == state.terms.end()) return std::string(term);
    const auto text = found->second.find(state.current);
    return text == found->second.end() ? std::string(term) : text->second;
}

void Localisation::ResetForTests() {
    State& state = GetState();
    state.loaded = false;
    state.languages.clear();
    state.terms.clear();
    state.current = std::string(kEnglish);
    state.changed.Clear();
}

} // namespace Platform::Localisation
