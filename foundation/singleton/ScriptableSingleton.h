#pragma once

// The base of a settings asset type that exists once (the application settings). Nothing in the system uses
// accessors of its own, so it only marks the type.
template <class T>
class ScriptableSingleton {
protected:
    ScriptableSingleton() = default;
    ~ScriptableSingleton() = default;
};
