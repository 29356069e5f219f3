#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorbex::Services::DevTools {

// The build's define symbols: independent ones, each present or not, and dependent ones, where a key selects one
// symbol ("ENVIRONMENT" holds the environment's). Stored in the data-cache entry "SYMBOLS" and the packaged file
// "symbols.json", shared by every environment. Created with std::make_shared (saving hands the instance to the
// data cache).
class SymbolsManager : public Libs::JSON::JSONBasedClass, public std::enable_shared_from_this<SymbolsManager> {
public:
    using JSONBasedClass::Init;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using DependentSymbols = Libs::JSON::OrderedMap<std::string, std::string>;

    static constexpr std::string_view CACHE_KEY = "SYMBOLS";
    static constexpr std::string_view FILE_PATH = "symbols.json";

    // The entry when valid; else the packaged file read into a new store; else an empty store, saved.
    static Engine::Promise<std::shared_ptr<SymbolsManager>> Get();
    // Caches the store under "SYMBOLS" (no expiry, kept on logout) and writes the packaged file (nothing here).
    void Save();

    // These four do not save.
    void AddIndependentSymbol(const std::string& symbol);
    void RemoveIndependentSymbol(const std::string& symbol);
    void AffectIndependentSymbol(const std::string& symbol, bool isActive);
    bool ContainsIndependentSymbol(std::string_view symbol) const;
    // Each symbol set to true (respectively false), then saved.
    void AddIndependentSymbols(const std::vector<std::string>& symbols);
    void RemoveIndependentSymbols(const std::vector<std::string>& symbols);
    // Symbol to flag, in order; then saved.
    void AffectIndependentSymbols(const std::vector<std::pair<std::string, bool>>& symbols);

    // An empty or absent symbol removes the key; then saved.
    void SetDependentSymbol(const std::string& key, const std::optional<std::string>& symbol);
    void RemoveDependentSymbol(const std::string& key);
    // "" when the key is absent.
    std::string GetDependentSymbol(std::string_view key) const;

    const std::vector<std::string>& IndependentSymbols() const { return _independentSymbols; }
    const DependentSymbols& DependentSymbolsMap() const { return _dependentSymbols; }

    // "independentSymbols" and "dependentSymbols" replace what is held when present; always ends with Save().
    void Init(const JSONObjectPtr& json) override;
    // {"independentSymbols": [...], "dependentSymbols": {...}}.
    JSONObjectPtr ToJSON() const override;

private:
    std::vector<std::string> _independentSymbols;
    DependentSymbols _dependentSymbols;
};

} // namespace Vorbex::Services::DevTools
