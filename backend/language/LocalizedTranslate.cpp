/*
 * Holds the single translation table and fills it from JSON through a promise chain. Init creates
 * the instance and starts Load, which reads the packaged file, parses it and hands the object to
 * FillDictionary; GetLocalized then reads the flat map. A load failure is logged and not passed
 * on, so lookups keep working with the words added so far.
 */
#include "backend/language/LocalizedTranslate.h"

#include "backend/language/LanguageConverter.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/request/APIResponse.h"
#include "foundation/errors/ArgumentError.h"
#include "foundation/json/JSON.h"
#include "foundation/log/DovixLog.h"
#include "foundation/net/WebRequest.h"

#include <stdexcept>
#include <utility>

namespace Vorbex::Services::DevTools::Language {
namespace {

using UI::Orlacon::DovixLog;

std::shared_ptr<LocalizedTranslate>& Instance() {
    static std::shared_ptr<LocalizedTranslate> instance;
    return instance;
}

} // namespace

std::shared_ptr<LocalizedTranslate> LocalizedTranslate::Init(const std::optional<std::string>& route,
                                                             const std::optional<std::string>& path) {
    auto& instance = Instance();
    // Later calls get the existing table, and their route and path are ignored.
    if (instance) return instance;
    if (!route && !path) return nullptr;
    // The instance must be stored before Load runs, because Load takes its weak reference from
    // Instance(); otherwise the callbacks would find nothing to fill.
    instance = std::make_shared<LocalizedTranslate>(Key{}, route);
    instance->Load(path);
    return instance;
}

bool LocalizedTranslate::IsInitialized() { return Instance() != nullptr; }

std::string LocalizedTranslate::GetLocalized(const std::string& key, const std::optional<std::string>& language) {
    const auto& instance = Instance();
    if (!instance) throw std::logic_error("LocalizedTranslate not initialized.");
    const std::string code = language ? *language : LanguageConverter::GetFromDictionnary(true);
    const auto found = instance->_translates.find(key);
    if (found == instance->_translates.end() || !found->second) return key;
    return found->second->TryGetTranslation(code).value_or(key);
}

LocalizedTranslate::LocalizedTranslate(Key, std::optional<std::string> route) : _routeToBack(std::move(route)) {}

void LocalizedTranslate::Load(const std::optional<std::string>& path) {
    // The callbacks hold the table weakly, so a load that finishes after ResetForTests drops its
    // text instead of keeping the old table alive.
    const std::weak_ptr<LocalizedTranslate> weak = Instance();
    // The backend step runs without a route: the table always comes from the packaged file.
    LoadBack(std::nullopt)
        .Then([weak, path](bool loaded) -> Engine::Promise<void> {
            if (loaded) return Engine::Promise<void>::Resolved();
            return Tools::Plexa::StreamingAssets::GetFile(path.value_or("")).Then([weak](const std::string& text) {
                const auto node = Libs::JSON::JSON::Parse(text);
                const auto json = node ? node->AsObject() : nullptr;
                if (!json) throw std::runtime_error("Invalid Content.");
                if (const auto self = weak.lock()) self->FillDictionary(json, std::nullopt);
            });
        })
        .Catch([](const std::exception_ptr& error) { DovixLog::LogError(error); });
}

Engine::Promise<bool> LocalizedTranslate::LoadBack(const std::optional<std::string>& route) {
    if (!route) return Engine::Promise<bool>::Resolved(false);
    const std::weak_ptr<LocalizedTranslate> weak = Instance();
    return Tools::NET::WebRequest::PostRequest(*route, std::make_shared<Libs::JSON::JSONObject>(), 5000)
        .Then([weak](const Libs::JSON::JSONNodePtr& reply) {
            const Request::APIResponse response(reply ? reply->AsObject() : nullptr);
            if (const auto self = weak.lock()) {
                // The old words must go first, since FillDictionary treats a key that is already
                // present as an error.
                self->_translates.clear();
                self->FillDictionary(response.Data, std::nullopt);
            }
            return true;
        });
}

void LocalizedTranslate::FillDictionary(const JSONObjectPtr& js, const std::optional<std::string>& upperKey) {
    if (!js) return;
    for (const auto& name : js->Keys()) {
        const auto member = js->Get(name);
        const auto word = member ? member->AsObject() : nullptr;
        if (!word) throw std::runtime_error("The member " + name + " is neither a word nor a group.");
        const auto first = word->Count() > 0 ? word->Get(0) : nullptr;
        // Only the first member decides between group and word. An empty object therefore becomes
        // a word without texts, and looking it up gives the key.
        if (first && first->IsObject()) {
            // Only the direct group's name is passed down: the word "play" in "menu" becomes
            // "menu_play", and with "menu" inside "main" it is still "menu_play".
            FillDictionary(word, name);
            continue;
        }
        const std::string key = upperKey && !upperKey->empty() ? *upperKey + "_" + name : name;
        // emplace would silently keep the first entry, so the duplicate has to be checked
        // beforehand to be reported.
        if (_translates.contains(key))
            throw ArgumentError("An item with the same key has already been added. Key: " + key);
        _translates.emplace(key, std::make_shared<WordTranslation>(word));
    }
}

void LocalizedTranslate::ResetForTests() { Instance().reset(); }

} // namespace Vorbex::Services::DevTools::Language
