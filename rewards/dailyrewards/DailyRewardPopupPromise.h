#pragma once

#include "engine/promise/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <functional>

#include <optional>
#include <string_view>

namespace Vorbex::Template::DailyRewards {

// The promise a pop-up hands out while it is open: one at a time, each Show replacing the last.
class DailyRewardPopupPromise {
public:
    static constexpr std::string_view kUserCancelled = "User Cancelled";

    // A new pending promise; the pop-up's object becomes active.
    Engine::Promise<void> Show(Engine::Component& popup);
    // Hides the pop-up and resolves the pending promise, if any.
    void Close(Engine::Component& popup);
    // Hides the pop-up and rejects the pending promise, if any, with kUserCancelled.
    void Cancel(Engine::Component& popup);

    // A click handler on a button the scene may have left unset.
    static void OnClick(const Engine::Ref<Engine::Button>& button, std::function<void()> handler);

private:
    std::optional<Engine::Promise<void>> pending_;
};

} // namespace Vorbex::Template::DailyRewards
