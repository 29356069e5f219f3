#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A component that takes scene messages: it names the methods it takes and receives each message sent to one of
// them on its object.
class ISceneMessageReceiver {
public:
    virtual ~ISceneMessageReceiver() = default;
    virtual std::vector<std::string_view> SceneMessageMethods() const = 0;
    virtual void OnSceneMessage(std::string_view method, const std::string& text) = 0;
};

// Messages from native code to a scene object by name: (object name, method name, text). Send may be called from
// any thread; the messages wait in a queue and are delivered in order on the main thread, at the next frame's
// pre-update step (messages sent during a delivery wait for the next frame). A message goes to the first object
// active in the hierarchy with that name (GameObject::Find), to each of its components (enabled or not) that takes
// the method, in component order; what a receiver throws is logged and the others still receive it. A message to
// no object, or to an object none of whose components takes the method, is dropped with a warning.
class SceneMessages {
public:
    static void Send(std::string objectName, std::string methodName, std::string text);
    // Delivers what is queued now (the frame loop calls it).
    static void DeliverQueued();
    static void ResetForTests();
};

} // namespace Engine
