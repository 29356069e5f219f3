/*
 * Keeps the replaceable hooks behind the loader's templates and decides for each load whether the
 * script answers it. GetOne and GetList record a call first, then ask HasScript, and go through
 * Scripted only on a yes.
 */
#include "shop/loader/ShopLoader.h"

#include <utility>

namespace Vorbex::Services::MetaGame::Shop {

namespace {
// Built on first use, so a hook can be set even while other files' statics are still being
// initialised.
ShopLoader::Script& CurrentScript() {
    static ShopLoader::Script script;
    return script;
}
ShopLoader::Filter& CurrentFilter() {
    static ShopLoader::Filter filter;
    return filter;
}
ShopLoader::Recorder& CurrentRecorder() {
    static ShopLoader::Recorder recorder;
    return recorder;
}
} // namespace

void ShopLoader::SetScriptForTests(Script script, Filter answers) {
    CurrentScript() = std::move(script);
    CurrentFilter() = std::move(answers);
}

void ShopLoader::SetRecorderForTests(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void ShopLoader::ResetForTests() {
    CurrentScript() = nullptr;
    CurrentFilter() = nullptr;
    CurrentRecorder() = nullptr;
}

void ShopLoader::Record(const ShopLoaderCall& call) {
    if (const Recorder recorder = CurrentRecorder()) recorder(call);
}

bool ShopLoader::HasScript(const ShopLoaderCall& call) {
    if (!CurrentScript()) return false;
    // A copy: the filter may replace the script while it decides.
    const Filter filter = CurrentFilter();
    return !filter || filter(call);
}

Engine::Promise<ShopLoader::JSONNodePtr> ShopLoader::Scripted(const ShopLoaderCall& call) {
    try {
        // A copy: the script may replace itself while it answers.
        const Script script = CurrentScript();
        return script(call);
    } catch (...) {
        // A throwing script reaches the caller as a rejection. So does an empty one, left when the
        // filter cleared it: calling it throws std::bad_function_call.
        return Engine::Promise<JSONNodePtr>::Rejected(std::current_exception());
    }
}

} // namespace Vorbex::Services::MetaGame::Shop
