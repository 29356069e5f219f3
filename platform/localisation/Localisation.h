#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Localisation {

// Our stand-in for the localisation package: a table of terms and their texts per language, read from a JSON
// resource (an array of {"term", "language", "text"}) at first use, and the language texts are shown in. The
// first language is the system's when the table has it (either Chinese script counts as "Chinese"), else
// "English". Main thread only.
class Localisation {
public:
    static constexpr std::string_view kResourcePath = "Localisation/Terms";

    // Reads the table from that resource in place of the one held; false (logged, the table empty) when it is
    // missing or not such an array. Entries lacking one of the three texts are skipped with a warning.
    static bool Load(std::string_view resourcePath = kResourcePath);

    // The table's languages in the order they first appear.
    static const std::vector<std::string>& Languages();
    static const std::string& CurrentLanguage();
    // False, changing nothing (logged), for a language the table lacks. A change notifies the subscribers of
    // LanguageChanged.
    static bool SetCurrentLanguage(std::string_view language);
    static Engine::Event<>& LanguageChanged();

    // The term's text in the current language; the term itself when it has none.
    static std::string GetTranslation(std::string_view term);

    static void ResetForTests();
};

} // namespace Platform::Localisation
