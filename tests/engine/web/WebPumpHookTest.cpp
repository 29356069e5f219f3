/*
 * Checks that a coroutine can wait for a web request while only the frame loop drives the
 * transport. The hook subscribes to the loop's pre-update event, so a step pumps the transport,
 * completes finished operations and lets the waiting routine go on. Subscribers, transport and
 * hook are global state, which the fixture clears before and after each test.
 */
#include "engine/web/WaitForWebOperation.h"
#include "engine/web/WebPumpHook.h"

#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebTransport.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Engine::FrameLoop;
using Engine::WebOperation;
using Engine::WebPumpHook;
using Engine::WebTransport;
using TestSupport::Reply;
using TestSupport::TestServer;

// An empty behaviour, needed only because a coroutine has to be started on one.
class Host : public Engine::Behaviour {};

// Shared between the routine and the test, so either may outlive the other.
struct Seen {
    bool resumed = false;
    int frame = -1;
    long status = 0;
};

// Both pointers are taken by value: the coroutine keeps its own copies while suspended, where
// references to the caller's variables could dangle.
Engine::Routine AwaitOperation(std::shared_ptr<WebOperation> op, std::shared_ptr<Seen> seen) {
    co_await Engine::WaitForWebOperation(op);
    seen->resumed = true;
    seen->status = op->StatusCode();
}

class WebPumpHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("JEWEL_CA_FILE");
        FrameLoop::ResetForTests();
        WebTransport::ResetForTests();
        WebPumpHook::Uninstall();
    }
    void TearDown() override {
        WebPumpHook::Uninstall();
        FrameLoop::ResetForTests();
        WebTransport::ResetForTests();
        Engine::Log::ResetForTests();
    }

    static Engine::Ref<Host> MakeHost() { return Engine::GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(WebPumpHookTest, ARoutineWaitingOnAnOperationResumesOnceTheFrameLoopCompletedIt) {
    TestServer server;
    server.Serve("/ping", Reply::Text("pong"));
    auto op = WebOperation::Get(server.Url("/ping"));
    op->Send();
    auto seen = std::make_shared<Seen>();
    MakeHost()->StartCoroutine(AwaitOperation(op, seen));
    // No one called Install: using the operation or waiting on it brought the hook in.
    EXPECT_TRUE(WebPumpHook::IsInstalled());

    // Only the frame loop pumps here: no call to WebTransport::Pump in the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Real network time is involved, so the loop runs until the routine resumes and gives up at
    // the deadline instead of hanging. Wait gives the transfer time to progress between frames.
    while (!seen->resumed && std::chrono::steady_clock::now() < deadline) {
        FrameLoop::Step(1.0 / 60.0);
        WebTransport::Wait(5);
    }
    ASSERT_TRUE(seen->resumed);
    EXPECT_EQ(seen->status, 200);
    EXPECT_EQ(op->Text(), "pong");
}

TEST_F(WebPumpHookTest, ADoneOperationDoesNotWait) {
    auto op = WebOperation::Get("http://127.0.0.1:" + std::to_string(TestServer::ClosedPort()) + "/");
    op->Send();
    op->Abort();
    // An abort takes effect at a pump, so this is what makes the operation done before the routine
    // starts.
    WebTransport::Pump();
    ASSERT_TRUE(op->IsDone());
    auto seen = std::make_shared<Seen>();
    MakeHost()->StartCoroutine(AwaitOperation(op, seen));
    // No frame was stepped: the routine ran to its end inside StartCoroutine.
    EXPECT_TRUE(seen->resumed);
}

TEST_F(WebPumpHookTest, InstallSubscribesOnceAndAgainAfterTheFrameLoopForgotItsSubscribers) {
    WebPumpHook::Install();
    WebPumpHook::Install();
    // The second Install found the first subscription and added none.
    EXPECT_EQ(FrameLoop::OnPreUpdate().Count(), 1u);
    FrameLoop::ResetForTests();
    // The reset dropped the subscription behind the hook's back. The hook must notice this, or a
    // later Install would do nothing and requests would stall.
    EXPECT_FALSE(WebPumpHook::IsInstalled());
    WebPumpHook::Install();
    EXPECT_TRUE(WebPumpHook::IsInstalled());
    EXPECT_EQ(FrameLoop::OnPreUpdate().Count(), 1u);
    WebPumpHook::Uninstall();
    EXPECT_EQ(FrameLoop::OnPreUpdate().Count(), 0u);
}

} // namespace
