#include "shop/loader/ShopLoader.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

namespace {
ShopLoader::Script& CurrentScript() {
    static ShopLoader::Script script;
    return script;
}
ShopLoader::Recorder& CurrentRecorder() {
    static ShopLoader::Recorder recorder;
    return recorder;
}
} // namespace

void ShopLoader::SetScriptForTests(Script script) { CurrentScript() = std::move(script); }

void ShopLoader::SetRecorderForTests(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void ShopLoader::ResetForTests() {
    CurrentScript() = nullptr;
    CurrentRecorder() = nullptr;
}

void ShopLoader::Record(const ShopLoaderCall& call) {
    if (const Recorder recorder = CurrentRecorder()) recorder(call);
}

bool ShopLoader::HasScript() { return static_cast<bool>(CurrentScript()); }

Engine::Promise<ShopLoader::JSONNodePtr> ShopLoader::Scripted(const ShopLoaderCall& call) {
    try {
        // A copy: the script may replace itself while it answers.
        const Script script = CurrentScript();
        return script(call);
    } catch (...) {
        return Engine::Promise<JSONNodePtr>::Rejected(std::current_exception());
    }
}

} // namespace Vorbex::Services::MetaGame::Shop
