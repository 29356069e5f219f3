#pragma once

#include "engine/settings/Application.h"

#include <memory>

namespace Vorbex::Services::ExternalServices::IAP {

// The one shared instance of a purchase manager: made on first use, but only while the application plays.
template <class T>
class PlayingInstance {
public:
    static std::shared_ptr<T> Get() {
        if (!Engine::Application::IsPlaying()) return nullptr;
        auto& instance = Held();
        if (!instance) instance = std::make_shared<T>();
        return instance;
    }
    static std::shared_ptr<T>& Held() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

} // namespace Vorbex::Services::ExternalServices::IAP
