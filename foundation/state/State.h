#pragma once

namespace Vorbex::Services::DevTools::StateMachine {

// One state of a StateManager.
class State {
public:
    virtual ~State() = default;
    virtual void OnDraw() = 0;
    // Called each time the state becomes the active one.
    virtual void Initialize() {}
};

} // namespace Vorbex::Services::DevTools::StateMachine
