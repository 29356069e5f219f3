#pragma once

#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/TypeRegistryError.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/settings/Application.h"

#include <mutex>
#include <string>

// A scene component that exists once and survives scene loads: Instance finds the one in the loaded scenes or
// makes one on the object "~" + T's full name (from the type registry, where T must be registered). Once a kept
// instance is destroyed or the application begins to quit, Instance gives null for the rest of the run.
// T derives from PlexaSingleton<T>; a T that overrides OnDestroy or OnApplicationQuit calls the base's.
template <class T>
class PlexaSingleton : public Engine::Behaviour {
public:
    static Engine::Ref<T> Instance() {
        auto& state = State();
        if (Engine::Application::IsPlaying() && state.applicationIsQuitting) {
            Engine::Log::Warning("[PlexaSingleton] Instance '" + FullName() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(state.lock);
        if (state.instance == nullptr) {
            state.instance = Engine::Object::FindObjectOfType<T>();
            if (Engine::Object::FindObjectsOfType<T>().size() > 1) {
                Engine::Log::Error("[PlexaSingleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopenning the scene might fix it.");
                return state.instance;
            }
            if (state.instance == nullptr) {
                const std::string name = "~" + FullName();
                auto singleton = Engine::GameObject::Create(name);
                state.instance = singleton->template AddComponent<T>();
                if (Engine::Application::IsPlaying()) Engine::Object::DontDestroyOnLoad(singleton);
                Engine::Log::Info("[PlexaSingleton] An instance of " + FullName() + " is needed in the scene, so '" +
                                  singleton->ToString() + "' was created with DontDestroyOnLoad.");
            } else {
                if (Engine::Application::IsPlaying()) Engine::Object::DontDestroyOnLoad(state.instance);
                Engine::Log::Info("[PlexaSingleton] Using instance already created: " +
                                  state.instance->GetGameObject()->Name());
            }
        }
        return state.instance;
    }

    static void SetInstance(Engine::Ref<T> value) { State().instance = std::move(value); }

    void OnDestroy() override {
        // An object kept across scene loads is only destroyed when the application goes down.
        if (GetGameObject()->GetScene().BuildIndex() == -1) State().applicationIsQuitting = true;
        State().instance = nullptr;
    }

    void OnApplicationQuit() override { State().applicationIsQuitting = true; }

    static void ResetForTests() {
        auto& state = State();
        state.instance = nullptr;
        state.applicationIsQuitting = false;
    }

protected:
    PlexaSingleton() = default;
    PlexaSingleton(const PlexaSingleton& other) : Engine::Behaviour(other) {}

private:
    struct StateData {
        Engine::Ref<T> instance;
        // Re-entrant: making T runs its Awake, which may ask for the instance.
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
    };
    static StateData& State() {
        static StateData state;
        return state;
    }

    static std::string FullName() {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find<T>();
        if (!type) throw Engine::TypeRegistryError("A PlexaSingleton type is used before it was registered");
        return type->FullName();
    }
};
