#pragma once

#include "engine/promise/Promise.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONObject.h"
#include "shop/loader/ShopLoader.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

// Stands in for the data loader behind ShopLoader while it lives: records every call and answers each from a
// script, in order: a payload (the JSON text of what the loader would read: an object, an array or "null"), a
// rejection, or a hold that the test settles later. With the script spent it rejects as the offline loader does.
class ScriptedLoader {
public:
    using Call = Vorbex::Services::MetaGame::Shop::ShopLoaderCall;
    using NodePtr = std::shared_ptr<Vorbex::Libs::JSON::JSONNode>;
    using Answer = Engine::Promise<NodePtr>;

    struct Recorded {
        Call call;
        // The parameters as they were at the call: names in order with their texts.
        std::vector<std::pair<std::string, std::string>> fields;
        Answer answer;

        std::vector<std::string> FieldNames() const {
            std::vector<std::string> names;
            for (const auto& field : fields) names.push_back(field.first);
            return names;
        }
        std::optional<std::string> Field(const std::string& name) const {
            for (const auto& [key, value] : fields)
                if (key == name) return value;
            return std::nullopt;
        }
    };

    ScriptedLoader() {
        Vorbex::Services::MetaGame::Shop::ShopLoader::SetScriptForTests(
            [this](const Call& call) { return Next(call); });
    }
    ~ScriptedLoader() { Vorbex::Services::MetaGame::Shop::ShopLoader::ResetForTests(); }
    ScriptedLoader(const ScriptedLoader&) = delete;
    ScriptedLoader& operator=(const ScriptedLoader&) = delete;

    void Reply(std::string json) { script_.push_back({Step::Kind::Reply, std::move(json)}); }
    void Reject(std::string message) { script_.push_back({Step::Kind::Reject, std::move(message)}); }
    void Hold() { script_.push_back({Step::Kind::Hold, {}}); }

    // Settles the index-th call, which was held.
    void Release(std::size_t index, const std::string& json) { calls_.at(index).answer.Resolve(Parse(json)); }
    void Fail(std::size_t index, const std::string& message) {
        calls_.at(index).answer.Reject(std::runtime_error(message));
    }

    const std::vector<Recorded>& Calls() const { return calls_; }

private:
    struct Step {
        enum class Kind { Reply, Reject, Hold } kind;
        std::string text;
    };

    static NodePtr Parse(const std::string& json) {
        const auto node = Vorbex::Libs::JSON::JSON::Parse(json);
        return Vorbex::Libs::JSON::IsNullLike(node) ? nullptr : node;
    }

    Answer Next(const Call& call) {
        Recorded recorded{call, {}, Answer()};
        if (call.parameters) {
            for (const auto& key : call.parameters->Keys())
                recorded.fields.emplace_back(key, call.parameters->Get(key)->Value());
        }
        if (script_.empty()) {
            recorded.answer.Reject(std::runtime_error("OFFLINE SELECTED"));
        } else {
            const Step step = script_.front();
            script_.pop_front();
            if (step.kind == Step::Kind::Reply) recorded.answer.Resolve(Parse(step.text));
            if (step.kind == Step::Kind::Reject) recorded.answer.Reject(std::runtime_error(step.text));
        }
        calls_.push_back(recorded);
        return recorded.answer;
    }

    std::deque<Step> script_;
    std::vector<Recorded> calls_;
};

} // namespace ShopTests
