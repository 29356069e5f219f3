/*
 * Exercises the disposal state of event listeners, both plain references and ones that live as
 * components on a game object. Disposing runs a hook or an assigned action only on the change from
 * live to disposed, and disposing with false brings the listener back to life. A listener handle
 * reports the same state from outside and still answers after the component has been destroyed.
 */
#include "foundation/events/ComponentListenerRef.h"
#include "foundation/events/ListenerHandle.h"
#include "foundation/events/ListenerRef.h"

#include "engine/scene/GameObject.h"
#include "tests/foundation/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace FoundationTests {
namespace {

using namespace Vorbex::Services::DevTools::Event;

class CountingRef : public ListenerRef {
public:
    // The counter is held by reference, so the test's local must outlive the ref.
    explicit CountingRef(int& hooks) : hooks_(hooks) {}
    void OnDispose() override { ++hooks_; }

private:
    int& hooks_;
};

class Receiver : public ComponentListenerRef {};

using ListenerRefTest = EventsFixture;

TEST_F(ListenerRefTest, DisposeRunsTheHookOnceAndDisposeFalseRevives) {
    int hooks = 0;
    CountingRef ref(hooks);
    EXPECT_FALSE(ref.IsDisposed());
    ref.Dispose();
    ref.Dispose(true);
    EXPECT_TRUE(ref.IsDisposed());
    EXPECT_EQ(hooks, 1);
    // Reviving does not run the hook, so the count stays at 1. The next Dispose is again a change
    // of state and makes it 2.
    ref.Dispose(false);
    EXPECT_FALSE(ref.IsDisposed());
    ref.Dispose();
    EXPECT_EQ(hooks, 2);
}

TEST_F(ListenerRefTest, ComponentDisposalRunsItsActionOnceAndDestructionDisposes) {
    auto object = Engine::GameObject::Create("view");
    Engine::Ref<Receiver> receiver = object->AddComponent<Receiver>();
    int actions = 0;
    receiver->OnDisposeMethod = [&] { ++actions; };
    receiver->Dispose();
    receiver->Dispose();
    EXPECT_TRUE(receiver->IsDisposed());
    EXPECT_EQ(actions, 1);
    receiver->Dispose(false);
    EXPECT_FALSE(receiver->IsDisposed());

    const ListenerHandle handle(receiver);
    EXPECT_EQ(handle.Get(), receiver.Get());
    // Destruction disposes the revived component once more, raising the actions from 1 to 2, and
    // the handle then gives null in place of the old pointer.
    Engine::Object::DestroyImmediate(object);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(handle.IsDisposed());
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(ListenerRefTest, AnInactiveComponentThatNeverWokeStillCountsAsDisposedOnceDestroyed) {
    auto object = Engine::GameObject::Create("hidden");
    // The object is deactivated before the component is added, so the component never wakes and
    // the handle can't depend on a wake-up having happened.
    object->SetActive(false);
    const ListenerHandle handle(object->AddComponent<Receiver>());
    EXPECT_FALSE(handle.IsDisposed());
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(handle.IsDisposed());
}

TEST_F(ListenerRefTest, ACopiedComponentListensAfresh) {
    auto object = Engine::GameObject::Create("view");
    Engine::Ref<Receiver> receiver = object->AddComponent<Receiver>();
    receiver->OnDisposeMethod = [] {};
    receiver->Dispose();
    auto copy = Engine::Object::Instantiate(receiver);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsDisposed());
    EXPECT_FALSE(static_cast<bool>(copy->OnDisposeMethod));
}

TEST_F(ListenerRefTest, NoListenerCountsAsLive) {
    const ListenerHandle none;
    // The cast gives the null a component type, so this covers a handle made from a null component
    // as well as an empty one.
    const ListenerHandle nullComponent(static_cast<Receiver*>(nullptr));
    EXPECT_FALSE(none.IsDisposed());
    EXPECT_FALSE(nullComponent.IsDisposed());
    EXPECT_EQ(none.Get(), nullptr);
}

} // namespace
} // namespace FoundationTests
