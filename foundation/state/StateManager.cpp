/*
 * Keeps registered states by key and a history whose top is the active state. Switching by key
 * resolves to the pointer overload of SetState, which does the actual change, and going back
 * reuses it too. Drawing is forwarded to the active state, while the shared data is independent of
 * state changes.
 */
#include "foundation/state/StateManager.h"

#include "foundation/errors/ArgumentError.h"
#include "foundation/errors/ArgumentNullError.h"
#include "foundation/log/DovixLog.h"

#include <stdexcept>

namespace Vorbex::Services::DevTools::StateMachine {

void StateManager::RegisterState(const std::string& key, std::shared_ptr<State> newState) {
    if (!newState) throw ArgumentNullError("newState");
    // try_emplace leaves an existing entry untouched, so a failed registration keeps the first
    // state.
    if (!_states.try_emplace(key, std::move(newState)).second)
        throw ArgumentError("An item with the same key has already been added. Key: " + key, "key");
}

bool StateManager::SetState(const std::string& stateKey, bool clearStack) {
    const auto found = _states.find(stateKey);
    if (found == _states.end()) throw std::runtime_error("State " + stateKey + " not found");
    return SetState(found->second, clearStack);
}

bool StateManager::SetState(const std::shared_ptr<State>& newState, bool clearStack) {
    if (!newState) throw ArgumentNullError("newState");
    // Comes before the clearing, so asking for the active state leaves the history intact even
    // with clearStack.
    if (newState == _activeState) return false;
    _activeState = newState;
    if (clearStack) _statesStack.clear();
    _statesStack.push_back(newState);
    // Runs last, so the state already sees itself as active and on the stack.
    newState->Initialize();
    return true;
}

bool StateManager::SetToPreviousState() {
    if (!CanGoBack()) return false;
    std::shared_ptr<State> previous = _statesStack[_statesStack.size() - 2];
    // Drops the previous state as well, because SetState pushes it again: A, B, C shrinks to A and
    // becomes A, B. The local copy keeps the pointer valid across the resize.
    _statesStack.resize(_statesStack.size() - 2);
    SetState(previous, false);
    return true;
}

bool StateManager::IsState(const std::string& state) const {
    const auto found = _states.find(state);
    if (found == _states.end())
        throw std::out_of_range("The given key '" + state + "' was not present in the dictionary.");
    return _activeState == found->second;
}

void StateManager::OnDraw() {
    if (_activeState) _activeState->OnDraw();
}

void StateManager::StoreData(const std::string& key, std::any data) { _sharedData.InsertOrAssign(key, std::move(data)); }

void StateManager::RemoveData(const std::string& key) { _sharedData.Erase(key); }

std::any StateManager::GetData(const std::string& key) const {
    const std::any* found = _sharedData.Find(key);
    // A missing key and a stored empty value look the same to the caller.
    return found ? *found : std::any();
}

std::vector<std::string> StateManager::GetDataKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_sharedData.size());
    std::string line = "DataKeys : ";
    for (const auto& [key, value] : _sharedData) {
        keys.push_back(key);
        line += " " + key;
    }
    UI::Orlacon::DovixLog::Log(line);
    return keys;
}

} // namespace Vorbex::Services::DevTools::StateMachine
