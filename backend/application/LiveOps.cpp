/*
 * Reads single values out of the selected record's live-ops object. The typed getters pass a small
 * reader to one shared helper, which waits for the record, finds the node and hands it over;
 * GetAll returns the object itself.
 */
#include "backend/application/LiveOps.h"

#include "backend/application/ApplicationController.h"

#include <stdexcept>

namespace Vorbex::Services::DevTools {
namespace {

using Libs::JSON::JSONNode;
using Libs::JSON::JSONNodePtr;
using Nimbrel::ApplicationController;

// The value under key, or null when there is none.
template <class F>
auto Read(const std::string& key, F read) {
    // The key and the reader are captured by value because the load may settle after the caller's
    // arguments are gone. The reader's return type decides the type of the promise.
    return ApplicationController::GetSelectedApplication(false).Then(
        [key, read](const std::shared_ptr<Nimbrel::Application>& application) {
            // A load that resolves without a record becomes a rejection here, so a default never
            // hides a missing selection.
            if (!application) throw std::runtime_error(std::string(ApplicationController::kNoApplicationSelected));
            const auto& liveOps = application->LiveOps;
            JSONNodePtr node = liveOps && liveOps->Has(key) ? liveOps->Get(key) : nullptr;
            // A stored JSON null is turned into a null pointer, so the readers need only one test
            // for both cases.
            if (Libs::JSON::IsNullLike(node)) node = nullptr;
            return read(node);
        });
}

} // namespace

Engine::Promise<LiveOps::JSONObjectPtr> LiveOps::GetAll() {
    return ApplicationController::GetSelectedApplication(false).Then(
        [](const std::shared_ptr<Nimbrel::Application>& application) {
            if (!application) throw std::runtime_error(std::string(ApplicationController::kNoApplicationSelected));
            // This is the record's own object, not a copy, and it may be null. Changes made to it
            // are seen by later reads.
            return application->LiveOps;
        });
}

Engine::Promise<std::int32_t> LiveOps::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) { return node ? node->AsInt() : defaultValue; });
}

Engine::Promise<float> LiveOps::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) { return node ? node->AsFloat() : defaultValue; });
}

Engine::Promise<bool> LiveOps::GetBool(const std::string& key, bool defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) { return node ? node->AsBool() : defaultValue; });
}

Engine::Promise<std::string> LiveOps::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) {
        const auto text = node ? JSONNode::ToText(node) : std::nullopt;
        // The default also covers a node that has no text form.
        return text ? *text : defaultValue;
    });
}

Engine::Promise<LiveOps::JSONObjectPtr> LiveOps::GetJsonObject(const std::string& key,
                                                               const JSONObjectPtr& defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) {
        // The type is checked first, so a key holding the number 5 gives the default here.
        return node && node->IsObject() ? node->AsObject() : defaultValue;
    });
}

Engine::Promise<LiveOps::JSONArrayPtr> LiveOps::GetJsonArray(const std::string& key,
                                                             const JSONArrayPtr& defaultValue) {
    return Read(key, [defaultValue](const JSONNodePtr& node) {
        return node && node->IsArray() ? node->AsArray() : defaultValue;
    });
}

} // namespace Vorbex::Services::DevTools
