/*
 * These tests attach callbacks to promises so that the callbacks run on the main thread during a
 * frame. Then and finally callbacks go through the executor's update queue, and catch handlers
 * through its late-update queue. An outcome that needs no callback, such as a rejection reaching a
 * then, passes straight to the returned promise without waiting for a frame. The tests settle a
 * source, check what has happened before any frame, then step one and check the journal and the
 * result.
 */
#include "foundation/threading/PromiseExtensions.h"

#include "engine/promise/Promise.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace FoundationTests {
namespace {

using Engine::Promise;
using Vorbex::Tools::Extensions::PromiseExtensions;
using Vorbex::Tools::Plexa::MainThreadExecutor;

// An exception_ptr can be read only by rethrowing it. The pointer must not be null, and an error
// not derived from std::exception passes out to the caller.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

class PromiseExtensionsTest : public FrameFixture {
protected:
    // The base setup resets the executor, so the one used here has to be created after it.
    void SetUp() override {
        FrameFixture::SetUp();
        MainThreadExecutor::initPlexaThread(true);
    }

    // Notes which step of the frame runs, around what the test queues.
    void MarkSteps() {
        // The markers go to the end of their queues. A callback queued earlier for the same step
        // is noted just before its marker, which shows the step it ran in.
        MainThreadExecutor::ExecuteInUpdate([this] { journal.push_back("update step"); });
        MainThreadExecutor::ExecuteInLateUpdate([this] { journal.push_back("late step"); });
    }

    std::vector<std::string> journal;
};

TEST_F(PromiseExtensionsTest, ThenWithAnActionRunsInTheNextUpdateThenResolvesWithTheValue) {
    Promise<int> source;
    auto result = PromiseExtensions::ThenInMainThread(source, [this](const int& value) {
        journal.push_back("callback " + std::to_string(value));
    });
    source.Resolve(7);
    EXPECT_TRUE(journal.empty());
    // Resolving the source only queues the callback. The result stays pending until the callback
    // has run, so code waiting on it can rely on the callback's effects.
    EXPECT_TRUE(result.IsPending());

    MarkSteps();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"callback 7", "update step", "late step"}));
    // The callback returns nothing, so the result takes over the source's value, 7.
    ASSERT_TRUE(result.IsResolved());
    EXPECT_EQ(result.Value(), 7);
}

TEST_F(PromiseExtensionsTest, ThenReturningAPromiseFollowsIt) {
    Promise<int> source;
    Promise<std::string> inner;
    auto result = PromiseExtensions::ThenInMainThread(source, [&](const int& value) {
        journal.push_back("callback " + std::to_string(value));
        // The returned copy shares its state with the promise held by the test, so resolving that
        // one later settles the result.
        return inner;
    });
    source.Resolve(3);
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"callback 3"});
    EXPECT_TRUE(result.IsPending());
    // The frame is needed only for the callback; once the result follows the inner promise, it
    // settles with it immediately and takes its type, here a string.
    inner.Resolve("done");
    ASSERT_TRUE(result.IsResolved());
    EXPECT_EQ(result.Value(), "done");

    // And a rejection of the inner promise.
    Promise<void> done;
    Promise<int> failing;
    auto second = PromiseExtensions::ThenInMainThread(done, [&] { return failing; });
    done.Resolve();
    Frame();
    failing.Reject(std::runtime_error("inner failed"));
    ASSERT_TRUE(second.IsRejected());
    EXPECT_EQ(MessageOf(second.Error()), "inner failed");
}

TEST_F(PromiseExtensionsTest, EveryThenFormPassesARejectionOnAtOnce) {
    Promise<int> withValue;
    Promise<void> withoutValue;
    auto action = PromiseExtensions::ThenInMainThread(withValue, [](const int&) {});
    auto chained = PromiseExtensions::ThenInMainThread(withValue, [](const int&) { return Promise<int>::Resolved(1); });
    auto afterVoid = PromiseExtensions::ThenInMainThread(withoutValue, [] { return Promise<void>::Resolved(); });

    withValue.Reject(std::runtime_error("no value"));
    withoutValue.Reject(std::runtime_error("no completion"));
    // No frame has run.
    ASSERT_TRUE(action.IsRejected());
    ASSERT_TRUE(chained.IsRejected());
    ASSERT_TRUE(afterVoid.IsRejected());
    EXPECT_EQ(MessageOf(action.Error()), "no value");
    EXPECT_EQ(MessageOf(chained.Error()), "no value");
    EXPECT_EQ(MessageOf(afterVoid.Error()), "no completion");
}

TEST_F(PromiseExtensionsTest, CatchPassesAResolutionAtOnceAndHandlesARejectionInTheLateStep) {
    Promise<int> resolving;
    auto passed = PromiseExtensions::CatchInMainThread(resolving, [this](const std::exception_ptr&) {
        journal.push_back("handler on a resolution");
    });
    resolving.Resolve(5);
    // A resolution bypasses the handler and its queue, so the value 5 is available before any
    // frame.
    ASSERT_TRUE(passed.IsResolved());
    EXPECT_EQ(passed.Value(), 5);

    Promise<void> rejecting;
    auto caught = PromiseExtensions::CatchInMainThread(rejecting, [this](const std::exception_ptr& error) {
        journal.push_back("handler " + MessageOf(error));
    });
    rejecting.Reject(std::runtime_error("lost"));
    // A rejection is held back until the handler has run in the late step.
    EXPECT_TRUE(caught.IsPending());

    MarkSteps();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update step", "handler lost", "late step"}));
    // The handler observes the error but does not consume it: the returned promise is still
    // rejected with "lost", and a caller further along must deal with it.
    ASSERT_TRUE(caught.IsRejected());
    EXPECT_EQ(MessageOf(caught.Error()), "lost");
}

TEST_F(PromiseExtensionsTest, FinallySettlesWithTheSourceAndQueuesTheCallbackForTheNextUpdate) {
    Promise<int> source;
    auto result = PromiseExtensions::FinallyInMainThread(source, [this] { journal.push_back("finally"); });
    source.Resolve(2);
    // Unlike the then forms, the result does not wait for the callback. Code that follows the
    // result may run before "finally" is noted.
    ASSERT_TRUE(result.IsResolved());
    EXPECT_EQ(result.Value(), 2);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"finally"});
}

// A callback that throws used to leave the returned promise pending for ever.
TEST_F(PromiseExtensionsTest, ThrowingCallbackRejectsTheReturnedPromiseAndIsLogged) {
    Promise<int> source;
    auto action = PromiseExtensions::ThenInMainThread(source, [](const int&) { throw std::runtime_error("action"); });
    auto chained = PromiseExtensions::ThenInMainThread(source, [](const int&) -> Promise<int> {
        throw std::runtime_error("chained");
    });
    Promise<int> failing;
    auto caught = PromiseExtensions::CatchInMainThread(failing, [](const std::exception_ptr&) {
        throw std::runtime_error("handler");
    });
    // Both callbacks attached to this source run in the same frame, and the failure of the first
    // does not stop the second.
    source.Resolve(1);
    failing.Reject(std::runtime_error("source"));
    Frame();

    ASSERT_TRUE(action.IsRejected());
    ASSERT_TRUE(chained.IsRejected());
    ASSERT_TRUE(caught.IsRejected());
    EXPECT_EQ(MessageOf(action.Error()), "action");
    EXPECT_EQ(MessageOf(chained.Error()), "chained");
    // The handler's own error replaces "source", the error it was called with.
    EXPECT_EQ(MessageOf(caught.Error()), "handler");
    // The errors are also logged, so they can be seen even if nobody looks at the returned
    // promises.
    for (const char* message : {"action", "chained", "handler"}) {
        EXPECT_TRUE(log->HasLine(Engine::LogType::Exception, message)) << message;
    }
}

TEST_F(PromiseExtensionsTest, SourceSettledOnAWorkerThreadStillCallsBackOnTheMainThread) {
    Promise<int> source;
    std::thread::id callbackThread;
    auto result = PromiseExtensions::ThenInMainThread(
        source, [&](const int&) { callbackThread = std::this_thread::get_id(); });
    // The promise is settled on the worker, yet the callback is only queued there. After the join
    // the result is still pending, and the frame stepped on the test's thread runs the callback.
    std::thread worker([&] { source.Resolve(9); });
    worker.join();
    EXPECT_TRUE(result.IsPending());
    Frame();
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_TRUE(result.IsResolved());
    EXPECT_EQ(result.Value(), 9);
}

} // namespace
} // namespace FoundationTests
