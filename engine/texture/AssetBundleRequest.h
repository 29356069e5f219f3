#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/texture/Asset.h"

#include <functional>
#include <memory>

namespace Engine {

// An asset being loaded from a bundle; it completes at the next AssetBundle::Tick(), never inside the call that
// started it. A routine can co_await it (through its shared_ptr). Main-thread use.
class AssetBundleRequest : public IYieldInstruction {
public:
    using Handler = std::function<void(AssetBundleRequest&)>;

    bool IsDone() const { return done_; }
    // 0 until done, then 1.
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded asset once done; none when the bundle holds no such asset or was unloaded meanwhile.
    const std::shared_ptr<Engine::Asset>& Asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> AssetAs() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

    // Called once the request completes; at once when it already has.
    SubscriptionToken SubscribeCompleted(Handler handler);
    bool UnsubscribeCompleted(SubscriptionToken token) { return completed_.Unsubscribe(token); }

    bool KeepWaiting() override { return !done_; }

    // Completes the request with its asset and calls its handlers (AssetBundle::Tick does this).
    void Complete(std::shared_ptr<Engine::Asset> asset);

private:
    bool done_ = false;
    std::shared_ptr<Engine::Asset> asset_;
    Event<AssetBundleRequest&> completed_;
};

} // namespace Engine
