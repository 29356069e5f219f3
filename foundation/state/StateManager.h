#pragma once

#include "foundation/json/OrderedMap.h"
#include "foundation/state/State.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vorbex::Services::DevTools::StateMachine {

// A stack of named states with data they share and a step back to the previous state.
class StateManager {
public:
    StateManager() = default;

    // Throws ArgumentError when the key is already registered, ArgumentNullError for no state.
    void RegisterState(const std::string& key, std::shared_ptr<State> newState);
    // Throws std::runtime_error "State " + key + " not found" for an unknown key.
    bool SetState(const std::string& stateKey, bool clearStack = false);
    // False, and nothing changes, when newState is already active. Otherwise it becomes active (after the stack
    // is cleared when clearStack), is pushed and initialized. Throws ArgumentNullError for no state.
    bool SetState(const std::shared_ptr<State>& newState, bool clearStack = false);
    // Back to the state below the top, initialized again; false when there is none.
    bool SetToPreviousState();

    bool CanGoBack() const { return _statesStack.size() > 1; }
    bool IsInitialized() const { return _activeState != nullptr; }
    // Whether the active state is the one registered under `state`; throws std::out_of_range for an unknown key.
    bool IsState(const std::string& state) const;
    void OnDraw();

    void StoreData(const std::string& key, std::any data);
    void RemoveData(const std::string& key);
    // An empty value for a missing key.
    std::any GetData(const std::string& key) const;
    // The keys in the order they were first stored; also logged ("DataKeys : " then " " + each key).
    std::vector<std::string> GetDataKeys() const;

    const std::vector<std::shared_ptr<State>>& StatesStack() const { return _statesStack; }

private:
    std::shared_ptr<State> _activeState;
    std::map<std::string, std::shared_ptr<State>> _states;
    std::vector<std::shared_ptr<State>> _statesStack;
    Libs::JSON::OrderedMap<std::string, std::any> _sharedData;
};

} // namespace Vorbex::Services::DevTools::StateMachine
