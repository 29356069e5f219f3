/*
 * Finds the scene's banner background and switches its picture on or off. Instance caches the
 * component it finds in a function-local static, and SetActive acts on the object that carries the
 * picture, not on the component's own object.
 */
#include "monetization/ads/BannerBackgroundBehaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Vorbex::Services::Monetization::Ads {

Engine::Ref<BannerBackgroundBehaviour>& BannerBackgroundBehaviour::_instance() {
    static Engine::Ref<BannerBackgroundBehaviour> instance;
    return instance;
}

Engine::Ref<BannerBackgroundBehaviour> BannerBackgroundBehaviour::Instance() {
    auto& instance = _instance();
    // While none is found the cache stays null, so each call searches the scene again.
    if (instance == nullptr) instance = Engine::Object::FindObjectOfType<BannerBackgroundBehaviour>();
    return instance;
}

void BannerBackgroundBehaviour::SetActive(bool status) {
    if (Background == nullptr) {
        Engine::Log::Error("BannerBackgroundBehaviour : You forgot to link the Background image");
        return;
    }
    Background->GetGameObject()->SetActive(status);
}

void BannerBackgroundBehaviour::Awake() {
    // Checked once at wake-up and merely warned about: with a shared object, hiding the picture
    // would also switch off this component.
    if (Background != nullptr && Background->GetGameObject() == GetGameObject()) {
        Engine::Log::Warning("BannerBackgroundBehaviour : Do not use the same object to host the Background Image");
    }
}

void BannerBackgroundBehaviour::ResetForTests() { _instance() = nullptr; }

} // namespace Vorbex::Services::Monetization::Ads
