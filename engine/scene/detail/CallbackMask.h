#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {
class Behaviour;
class Collider;
class RenderTexture;
}

namespace Engine::Detail {

// The per-frame and broadcast callbacks a behaviour type really overrides, so that the frame loop calls no empty
// virtual functions. Found from the type: `&T::Update` names Behaviour's own function unless T (or a base between)
// declares one. A declaration the engine cannot see (private or protected) counts as an override.
enum CallbackBits : std::uint32_t {
    kUpdate = 1u << 0,
    kLateUpdate = 1u << 1,
    kFixedUpdate = 1u << 2,
    kApplicationFocus = 1u << 3,
    kApplicationPause = 1u << 4,
    kApplicationQuit = 1u << 5,
    kTriggerEnter = 1u << 6,
    kTriggerStay = 1u << 7,
    kTriggerExit = 1u << 8,
    kRenderImage = 1u << 9,
    kAllCallbacks = 0xffffffffu,
};

template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; })
        mask |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
        mask |= kLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; })
        mask |= kFixedUpdate;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnApplicationFocus), void (Behaviour::*)(bool)>;
                  })
        mask |= kApplicationFocus;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>;
                  })
        mask |= kApplicationPause;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>;
                  })
        mask |= kApplicationQuit;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>;
                  })
        mask |= kTriggerEnter;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)>;
                  })
        mask |= kTriggerStay;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>;
                  })
        mask |= kTriggerExit;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnRenderImage),
                                              void (Behaviour::*)(const std::shared_ptr<RenderTexture>&,
                                                                  const std::shared_ptr<RenderTexture>&)>;
                  })
        mask |= kRenderImage;
    return mask;
}

// The callbacks of CallbackMaskOf that the behaviour's type overrides.
std::uint32_t CallbacksOf(const Behaviour& behaviour);
// Whether the behaviour's destruction has begun (its OnDisable and OnDestroy are running or done).
bool IsDestroying(const Behaviour& behaviour);

} // namespace Engine::Detail
