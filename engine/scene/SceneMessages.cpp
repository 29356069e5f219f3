/*
 * Queues text messages addressed to objects by name and hands them to the receivers among each
 * object's components. Send only appends under a lock; DeliverQueued takes the whole batch and
 * delivers it in the order sent. The target is looked up at delivery, so it need not exist when
 * the message is sent.
 */
#include "engine/scene/SceneMessages.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct Message {
    std::string objectName;
    std::string methodName;
    std::string text;
};

struct Queue {
    std::mutex lock;
    std::vector<Message> messages;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void Deliver(const Message& message) {
    const Ref<GameObject> target = GameObject::Find(message.objectName);
    if (target == nullptr) {
        Log::Warning("Scene message " + message.methodName + " to no object named " + message.objectName +
                     ": dropped");
        return;
    }
    // Set before the call, so a receiver that throws still counts as having taken the message.
    // Every matching component gets it, not just the first.
    bool taken = false;
    for (const Ref<Component>& component : target->GetAllComponents()) {
        // An earlier receiver may have destroyed the object or this component.
        if (component == nullptr) continue;
        auto* receiver = dynamic_cast<ISceneMessageReceiver*>(component.Get());
        if (!receiver) continue;
        const auto methods = receiver->SceneMessageMethods();
        if (std::find(methods.begin(), methods.end(), message.methodName) == methods.end()) continue;
        taken = true;
        // Caught for each receiver, so one failure doesn't keep the message from the others or
        // stop the batch.
        try {
            receiver->OnSceneMessage(message.methodName, message.text);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    if (!taken) {
        Log::Warning("Scene message " + message.methodName + " has no receiver on " + message.objectName +
                     ": dropped");
    }
}

} // namespace

void SceneMessages::Send(std::string objectName, std::string methodName, std::string text) {
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    queue.messages.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

void SceneMessages::DeliverQueued() {
    std::vector<Message> due;
    {
        Queue& queue = TheQueue();
        std::lock_guard guard(queue.lock);
        // Swapping empties the queue and lets the lock go before any receiver runs. A receiver may
        // therefore call Send without deadlocking, and its message waits for the next
        // DeliverQueued.
        due.swap(queue.messages);
    }
    for (const Message& message : due) Deliver(message);
}

void SceneMessages::ResetForTests() {
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    queue.messages.clear();
}

} // namespace Engine
