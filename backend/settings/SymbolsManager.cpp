/*
 * Keeps two collections of define symbols in memory and copies them to the data cache and the
 * packaged file. Get supplies the store from the cache, from the file or empty, and Init and
 * ToJSON convert it from and to the stored form. The single-symbol methods for independent symbols
 * change memory only, so their caller has to finish with Save; the list methods and the
 * dependent-symbol methods save by themselves.
 */
#include "backend/settings/SymbolsManager.h"

#include "backend/cache/DataCache.h"
#include "backend/packaged/StreamingAssets.h"
#include "foundation/json/JSONArray.h"

#include <algorithm>
#include <stdexcept>

namespace Vorbex::Services::DevTools {
namespace {

using Cache::DataCache;
using Cache::TIME_UNIT;
using Libs::JSON::JSONNode;

} // namespace

Engine::Promise<std::shared_ptr<SymbolsManager>> SymbolsManager::Get() {
    if (auto cached = DataCache::GetOne<SymbolsManager>(std::string(CACHE_KEY)))
        return Engine::Promise<std::shared_ptr<SymbolsManager>>::Resolved(std::move(cached));
    return Tools::Plexa::StreamingAssets::GetObject(std::string(FILE_PATH))
        .Then([](const JSONObjectPtr& json) {
            // Thrown so that a file without an object takes the same route as an unreadable one:
            // the Catch below answers both with an empty store.
            if (!json) throw std::runtime_error("symbols.json holds no object");
            auto store = std::make_shared<SymbolsManager>();
            // Init ends in Save, so the file's content enters the cache here and the next Get can
            // be answered from there.
            store->Init(json);
            return store;
        })
        .Catch([](const std::exception_ptr&) {
            auto store = std::make_shared<SymbolsManager>();
            store->Save();
            return store;
        });
}

void SymbolsManager::Save() {
    // lock() gives null unless a shared_ptr already owns this object, and the cache can take the
    // instance itself only when one does.
    if (auto self = weak_from_this().lock()) {
        DataCache::CacheOne<SymbolsManager>(std::string(CACHE_KEY), std::move(self), -1, TIME_UNIT::Milliseconds,
                                            true);
    } else {
        // Not yet owned (still being built): store its JSON; the next read builds the model from it.
        DataCache::CacheJSONObject(std::string(CACHE_KEY), ToJSON(), -1, TIME_UNIT::Milliseconds, true);
    }
    Tools::Plexa::StreamingAssets::SaveObject(std::string(FILE_PATH), ToJSON());
}

void SymbolsManager::AddIndependentSymbol(const std::string& symbol) { AffectIndependentSymbol(symbol, true); }

void SymbolsManager::RemoveIndependentSymbol(const std::string& symbol) { AffectIndependentSymbol(symbol, false); }

// Adding a held symbol or removing an absent one changes nothing, and order of insertion is kept:
// with A, B held, adding B leaves A, B and removing A leaves B. Only the first match is erased.
void SymbolsManager::AffectIndependentSymbol(const std::string& symbol, bool isActive) {
    const auto found = std::find(_independentSymbols.begin(), _independentSymbols.end(), symbol);
    if (isActive) {
        if (found == _independentSymbols.end()) _independentSymbols.push_back(symbol);
    } else if (found != _independentSymbols.end()) {
        _independentSymbols.erase(found);
    }
}

bool SymbolsManager::ContainsIndependentSymbol(std::string_view symbol) const {
    return std::find(_independentSymbols.begin(), _independentSymbols.end(), symbol) != _independentSymbols.end();
}

void SymbolsManager::AddIndependentSymbols(const std::vector<std::string>& symbols) {
    // Collected into one list so that the whole batch costs a single save.
    std::vector<std::pair<std::string, bool>> affected;
    for (const auto& symbol : symbols) affected.emplace_back(symbol, true);
    AffectIndependentSymbols(affected);
}

void SymbolsManager::RemoveIndependentSymbols(const std::vector<std::string>& symbols) {
    std::vector<std::pair<std::string, bool>> affected;
    for (const auto& symbol : symbols) affected.emplace_back(symbol, false);
    AffectIndependentSymbols(affected);
}

void SymbolsManager::AffectIndependentSymbols(const std::vector<std::pair<std::string, bool>>& symbols) {
    // Applied in order, so the last flag for a repeated symbol wins: A true followed by A false
    // leaves A absent.
    for (const auto& [symbol, isActive] : symbols) AffectIndependentSymbol(symbol, isActive);
    Save();
}

void SymbolsManager::SetDependentSymbol(const std::string& key, const std::optional<std::string>& symbol) {
    // An empty symbol is never stored by this method, so GetDependentSymbol's "" normally means
    // that the key is absent.
    if (!symbol || symbol->empty()) {
        RemoveDependentSymbol(key);
    } else {
        _dependentSymbols.insert_or_assign(key, *symbol);
    }
    Save();
}

void SymbolsManager::RemoveDependentSymbol(const std::string& key) {
    _dependentSymbols.Erase(key);
    Save();
}

std::string SymbolsManager::GetDependentSymbol(std::string_view key) const {
    const std::string* symbol = _dependentSymbols.Find(key);
    return symbol ? *symbol : std::string();
}

// Each collection is replaced only when its key is present, so partial JSON leaves the other one
// alone. Null JSON changes nothing but still saves.
void SymbolsManager::Init(const JSONObjectPtr& json) {
    if (json && json->Has("independentSymbols")) {
        _independentSymbols.clear();
        for (const auto& symbol : json->Get("independentSymbols")->Children())
            _independentSymbols.push_back(JSONNode::ToText(symbol).value_or(""));
    }
    if (json && json->Has("dependentSymbols")) {
        // Cleared before the type is checked: a "dependentSymbols" value that is not an object
        // leaves the map empty.
        _dependentSymbols.clear();
        if (const auto map = json->Get("dependentSymbols")->AsObject())
            for (const auto& [key, symbol] : *map) _dependentSymbols.insert_or_assign(key, JSONNode::ToText(symbol).value_or(""));
    }
    Save();
}

// Both keys are written even when their collections are empty. Init therefore replaces both when
// reading this back, and removed symbols don't linger.
SymbolsManager::JSONObjectPtr SymbolsManager::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    auto independent = std::make_shared<Libs::JSON::JSONArray>();
    for (const auto& symbol : _independentSymbols) independent->Add(symbol);
    json->Set("independentSymbols", independent);
    auto dependent = std::make_shared<Libs::JSON::JSONObject>();
    for (const auto& [key, symbol] : _dependentSymbols) dependent->Set(key, symbol);
    json->Set("dependentSymbols", dependent);
    return json;
}

} // namespace Vorbex::Services::DevTools
