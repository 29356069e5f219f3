// Loads arbitrary bytes as an asset bundle, then every asset it names (texts and PNG textures). Data that is
// not a whole bundle gives none; nothing may crash.
#include "engine/log/Log.h"
#include "engine/texture/AssetBundle.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reasons for refusals go to the log: keep the fuzzer's output readable.
    static const bool quiet = [] {
        Engine::Log::SetSinks({});
        return true;
    }();
    (void)quiet;
    const auto bundle = Engine::AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(data, size));
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        if (!bundle->Contains(name)) std::abort();
        (void)bundle->LoadAsset(name);
    }
    bundle->Unload(true);
    return 0;
}
