#pragma once

#include "engine/settings/PlatformEnums.h"

#include <map>
#include <string>

namespace Vorbex::Services::DevTools::Language {

// The device's system language as a language code: one table for the backend's languages, one for local texts.
// A language missing from a table takes that table's English code. Built on first use; main thread.
class LanguageConverter {
public:
    using Table = std::map<Engine::SystemLanguage, std::string>;

    static Engine::SystemLanguage SystemLanguage();
    static std::string GetFromDictionnary(bool local);
    static std::string GetSystemLanguageFormated();
    static std::string GetSystemLanguageFormatedForBack();
    // The table itself; null before it is built.
    static const Table* GetDictionary(bool local);

    static void Initialize();
    static void BackInit();
    static void LocalInit();

    static void ResetForTests();
};

} // namespace Vorbex::Services::DevTools::Language
