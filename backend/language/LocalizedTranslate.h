#pragma once

#include "backend/language/WordTranslation.h"
#include "engine/promise/Promise.h"
#include "foundation/json/JSONObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Language {

// The SDK's table of translations by key, loaded from a packaged JSON file, with English as the fallback. One
// per run, made by Init. The file loads asynchronously: until it has, lookups give their keys.
//
// The file is an object whose members are words (language code to text) or groups (objects of words or groups:
// a member whose own first member is an object). A word's key is its name, after its direct group's name and "_".
class LocalizedTranslate {
    struct Key {};

public:
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using Table = std::map<std::string, std::shared_ptr<WordTranslation>, std::less<>>;

    // The table; made (and its file loaded) on the first call that gives a route or a path, else null.
    static std::shared_ptr<LocalizedTranslate> Init(const std::optional<std::string>& route,
                                                    const std::optional<std::string>& path = std::nullopt);
    static bool IsInitialized();
    // The key's text in `language` (none: the device's local code), the English one when missing, the key itself
    // when the table has no such key or the word neither text. Throws std::logic_error "LocalizedTranslate not
    // initialized." before Init.
    static std::string GetLocalized(const std::string& key, const std::optional<std::string>& language = std::nullopt);

    LocalizedTranslate(Key, std::optional<std::string> route);

    // The backend step: with no route, false at once; otherwise the route's reply data replaces the table.
    Engine::Promise<bool> LoadBack(const std::optional<std::string>& route);
    // Adds the words of `js` (see the class comment). A member that is not an object, or a key added twice, ends
    // the fill with an error; what was added before stays.
    void FillDictionary(const JSONObjectPtr& js, const std::optional<std::string>& upperKey);

    const Table& Translates() const { return _translates; }
    const std::optional<std::string>& RouteToBack() const { return _routeToBack; }

    static void ResetForTests();

private:
    void Load(const std::optional<std::string>& path);

    Table _translates;
    std::optional<std::string> _routeToBack;
};

} // namespace Vorbex::Services::DevTools::Language
