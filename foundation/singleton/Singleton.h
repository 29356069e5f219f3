#pragma once

#include <memory>
#include <stdexcept>

namespace Vorbex::Tools::Class {

// The one instance of a plain class, made on first use with T's parameterless constructor (which may be private
// if T befriends Singleton<T>). The instance is stored once the constructor has returned. Main thread; no lock.
template <class T>
class Singleton {
public:
    static std::shared_ptr<T> Instance() {
        auto& state = State();
        if (!state.instance) {
            // Asking for the instance from T's own constructor would otherwise recurse without end.
            if (state.constructing) {
                throw std::logic_error("Singleton instance requested while it is being constructed");
            }
            state.constructing = true;
            try {
                std::shared_ptr<T> created(new T());
                state.constructing = false;
                state.instance = std::move(created);
            } catch (...) {
                state.constructing = false;
                throw;
            }
        }
        return state.instance;
    }

    // Whether the instance has been made (and not forgotten since).
    static bool HasInstance() { return State().instance != nullptr; }

    // Forgets the instance; the next Instance() makes a new one.
    static void DestroyInstance() { State().instance.reset(); }

    static void ResetForTests() {
        State().instance.reset();
        State().constructing = false;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    struct StateData {
        std::shared_ptr<T> instance;
        bool constructing = false;
    };
    static StateData& State() {
        static StateData state;
        return state;
    }
};

} // namespace Vorbex::Tools::Class
