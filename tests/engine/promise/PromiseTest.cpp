/*
 * Exercises promises by building chains on sources that the tests settle themselves, then
 * comparing recorded calls and the state, value or error of the chained promises. Callbacks run
 * synchronously, either inside the settling call or inside the registering call when the outcome
 * is already known, so the checks can follow directly without waiting. The fixture collects the
 * messages of unhandled rejections in a list, which the tests of Done compare. The handler for
 * these is shared by the process, so it is installed before and reset after a fixture test. One
 * test works across two threads and has to join the other before it checks results.
 */
#include "engine/promise/Promise.h"

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Promise;
using Engine::PromiseError;
using Engine::UnhandledRejection;

// Rethrowing is the standard way to read what an exception_ptr holds. The pointer must not be
// null, and the stored error must derive from std::exception, since another type would escape to
// the caller.
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

class PromiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures the fixture, so TearDown has to replace it before the fixture and
        // its list are destroyed.
        UnhandledRejection::SetHandler([this](std::exception_ptr e) { reported.push_back(Message(e)); });
    }
    void TearDown() override { UnhandledRejection::ResetForTests(); }

    std::vector<std::string> reported;
};

// --- ordering ---------------------------------------------------------------------------------------------------

TEST_F(PromiseTest, CallbacksRunAtSettlementInRegistrationOrderAndAtOnceWhenAlreadySettled) {
    Promise<int> source;
    std::vector<std::string> calls;
    // Four callbacks are registered but three run: a resolution passes over the Catch handler,
    // while Finally keeps its place between the two Then handlers.
    source.Then([&](int v) { calls.push_back("first " + std::to_string(v)); });
    source.Catch([&](std::exception_ptr) { calls.push_back("catch"); });
    source.Finally([&] { calls.push_back("finally"); });
    source.Then([&](int v) { calls.push_back("last " + std::to_string(v)); });
    EXPECT_TRUE(calls.empty());

    source.Resolve(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "finally", "last 7"}));

    // The source is settled by now, so the callback runs inside Then itself and the next line can
    // already see its entry.
    source.Then([&](int v) { calls.push_back("late " + std::to_string(v)); });
    EXPECT_EQ(calls.back(), "late 7");
}

TEST_F(PromiseTest, ContinuationsOfAContinuationRunBeforeTheNextSibling) {
    // Same order as if each settlement called its callbacks directly.
    Promise<void> source;
    std::vector<std::string> calls;
    // This chain hangs below "a", while "b" and "c" are attached to the source itself. Settling
    // therefore walks depth first: the whole "a" branch finishes before "b" starts, and both
    // children of "b" run before "c".
    source.Then([&] { calls.push_back("a"); })
        .Then([&] { calls.push_back("a.1"); })
        .Then([&] { calls.push_back("a.1.1"); });
    auto b = source.Then([&] { calls.push_back("b"); });
    b.Then([&] { calls.push_back("b.1"); });
    b.Then([&] { calls.push_back("b.2"); });
    source.Then([&] { calls.push_back("c"); });

    source.Resolve();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a.1", "a.1.1", "b", "b.1", "b.2", "c"}));
}

TEST_F(PromiseTest, SettlingInsideACallbackRunsThatPromisesCallbacksBeforeReturning) {
    Promise<void> first;
    Promise<void> second;
    std::vector<std::string> calls;
    second.Then([&] { calls.push_back("second"); });
    first.Then([&] {
        // The nested Resolve runs the callback of the second promise before it returns. Queuing
        // that callback until the outer one ended would reverse the two entries.
        second.Resolve();
        calls.push_back("after resolving second");
    });
    first.Resolve();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "after resolving second"}));
}

// --- Then, Catch, Finally ---------------------------------------------------------------------------------------

TEST_F(PromiseTest, ThenMapsValuesAndFollowsReturnedPromises) {
    Promise<int> source;
    Promise<std::string> inner;
    // The first handler turns 21 into 42. The second returns a promise, which is followed rather
    // than wrapped, so the result is a Promise<std::string> that stays pending until inner
    // settles.
    Promise<std::string> text = source.Then([](int v) { return v * 2; }).Then([&](int v) {
        EXPECT_EQ(v, 42);
        return inner;
    });
    Promise<void> done = text.Then([](const std::string&) {});

    source.Resolve(21);
    EXPECT_TRUE(text.IsPending());
    inner.Resolve("answer");
    ASSERT_TRUE(text.IsResolved());
    EXPECT_EQ(text.Value(), "answer");
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(PromiseTest, RejectionSkipsThenHandlersAndReachesTheNextCatch) {
    Promise<int> source;
    bool thenRan = false;
    std::string caught;
    // The rejection passes through both Then steps untouched. The Catch handler returns normally,
    // which counts as recovery, so the end of the chain is resolved rather than rejected.
    auto end = source.Then([&](int) { thenRan = true; return 1; })
                   .Then([&](int) { thenRan = true; })
                   .Catch([&](std::exception_ptr e) { caught = Message(e); });
    source.Reject(std::runtime_error("boom"));
    EXPECT_FALSE(thenRan);
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(end.IsResolved());
}

TEST_F(PromiseTest, CatchReturningAPromiseTakesThePlaceOfTheRejectedOne) {
    Promise<std::string> backend;
    Promise<std::string> file;
    // The handler runs during backend.Reject, but answer then depends on file and remains pending
    // until file supplies the value.
    auto answer = backend.Catch([&](std::exception_ptr) { return file; });
    backend.Reject(Error("no network"));
    EXPECT_TRUE(answer.IsPending());
    file.Resolve("from file");
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_EQ(answer.Value(), "from file");

    // ...and a failing fallback rejects with its own error.
    Promise<std::string> failingFile;
    // The source is already rejected, so the handler runs at once and the result is following
    // failingFile before that one is rejected. Its error, "no file", replaces "no network".
    auto failed = Promise<std::string>::Rejected(Error("no network")).Catch([&](std::exception_ptr) {
        return failingFile;
    });
    failingFile.Reject(Error("no file"));
    EXPECT_EQ(Message(failed.Error()), "no file");
}

TEST_F(PromiseTest, CatchPassesAResolutionThroughWithoutCallingTheHandler) {
    bool called = false;
    // A handler that returns a value keeps the value type, so the 5 passes through. The void
    // handler further down gives a promise that reports completion without carrying the 5.
    auto value = Promise<int>::Resolved(5).Catch([&](std::exception_ptr) {
        called = true;
        return 0;
    });
    auto completion = Promise<int>::Resolved(5).Catch([&](std::exception_ptr) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_TRUE(completion.IsResolved());

    auto replaced = Promise<int>::Rejected(Error("x")).Catch([](std::exception_ptr) { return -1; });
    EXPECT_EQ(replaced.Value(), -1);
}

// The two handlers return different things, a plain string and a promise of a string. Both lead to
// the same Promise<std::string>, so the caller needn't know which one ran.
TEST_F(PromiseTest, ThenWithBothHandlers) {
    auto onResolved = [](int v) { return std::to_string(v); };
    auto onRejected = [](std::exception_ptr e) { return Promise<std::string>::Resolved("failed: " + Message(e)); };
    EXPECT_EQ(Promise<int>::Resolved(3).Then(onResolved, onRejected).Value(), "3");
    EXPECT_EQ(Promise<int>::Rejected(Error("x")).Then(onResolved, onRejected).Value(), "failed: x");
}

// Finally gets neither the value nor the error, yet the promise it returns still carries the 9 or
// the "bad" of its source.
TEST_F(PromiseTest, FinallyRunsOnBothOutcomesAndPassesThemOn) {
    int runs = 0;
    auto resolved = Promise<int>::Resolved(9).Finally([&] { ++runs; });
    auto rejected = Promise<int>::Rejected(Error("bad")).Finally([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(resolved.Value(), 9);
    EXPECT_EQ(Message(rejected.Error()), "bad");
}

TEST_F(PromiseTest, ACallbackThatThrowsRejectsThePromiseItReturns) {
    struct Case {
        const char* name;
        // All chains share this one signature, so the cases that end in Finally add an empty Then
        // to turn Promise<int> into Promise<void>. That step doesn't hide the error, because a
        // rejection skips it.
        std::function<Promise<void>(Promise<int>)> chain;
        bool rejectSource;
    };
    const auto thrower = [] { throw std::runtime_error("thrown"); };
    const Case cases[] = {
        {"Then", [&](Promise<int> p) { return p.Then([&](int) { thrower(); }); }, false},
        {"Then returning a promise",
         [&](Promise<int> p) {
             return p.Then([&](int) {
                 thrower();
                 return Promise<void>::Resolved();
             });
         },
         false},
        {"Catch", [&](Promise<int> p) { return p.Catch([&](std::exception_ptr) { thrower(); }); }, true},
        {"Then's rejection handler",
         [&](Promise<int> p) { return p.Then([](int) {}, [&](std::exception_ptr) { thrower(); }); }, true},
        {"Finally after resolve", [&](Promise<int> p) { return p.Finally(thrower).Then([](int) {}); }, false},
        {"Finally after reject", [&](Promise<int> p) { return p.Finally(thrower).Then([](int) {}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Promise<int> source;
        auto result = c.chain(source);
        if (c.rejectSource) {
            source.Reject(Error("source"));
        } else {
            source.Resolve(1);
        }
        ASSERT_TRUE(result.IsRejected());
        // For the cases that start from a rejection this also shows that the newly thrown error
        // takes the place of "source".
        EXPECT_EQ(Message(result.Error()), "thrown");
    }
}

TEST_F(PromiseTest, APromiseThatFollowsItselfRejects) {
    Promise<void> source;
    Promise<void> self;
    // The lambda captures self by reference and runs after the assignment, so it returns the very
    // promise that waits for its result. Following it could never finish, hence the rejection with
    // PromiseError.
    self = source.Then([&] { return self; });
    source.Resolve();
    ASSERT_TRUE(self.IsRejected());
    EXPECT_THROW(std::rethrow_exception(self.Error()), PromiseError);
}

TEST_F(PromiseTest, CallbacksAreReleasedOnceTheyHaveRun) {
    // A continuation stored next to what it captures must not keep it alive.
    auto captured = std::make_shared<int>(0);
    Promise<void> source;
    auto result = source.Then([captured] {});
    // One reference belongs to the test and one to the stored callback. After settlement the count
    // must fall to 1 although source and result are both still alive.
    EXPECT_EQ(captured.use_count(), 2);
    source.Resolve();
    EXPECT_EQ(captured.use_count(), 1);
}

// --- settling -----------------------------------------------------------------------------------------------------

TEST_F(PromiseTest, SettlingTwiceThrowsAndKeepsTheFirstOutcome) {
    Promise<int> resolved;
    resolved.Resolve(1);
    // A second settlement throws whichever kind it is, and the stored outcome stays as it was.
    EXPECT_THROW(resolved.Resolve(2), PromiseError);
    EXPECT_THROW(resolved.Reject(Error("late")), PromiseError);
    EXPECT_EQ(resolved.Value(), 1);

    Promise<void> rejected;
    rejected.Reject(Error("first"));
    EXPECT_THROW(rejected.Resolve(), PromiseError);
    EXPECT_THROW(rejected.Reject(Error("second")), PromiseError);
    EXPECT_EQ(Message(rejected.Error()), "first");
}

TEST_F(PromiseTest, AChainedPromiseSettledByHandIgnoresItsSourceLater) {
    Promise<int> source;
    auto chained = source.Then([](int v) { return v + 1; });
    // Settling the chained promise directly wins over its source. The later source.Resolve(1)
    // would have produced 2, but it must neither overwrite the 100 nor throw for settling twice.
    chained.Resolve(100);
    EXPECT_NO_THROW(source.Resolve(1));
    EXPECT_EQ(chained.Value(), 100);
}

TEST_F(PromiseTest, AccessorsFollowTheState) {
    Promise<int> p;
    EXPECT_TRUE(p.IsPending());
    EXPECT_FALSE(p.IsResolved());
    EXPECT_FALSE(p.IsRejected());
    // The accessors differ when there is nothing to return: Error gives null on a pending promise,
    // whereas Value throws, both while pending and after a rejection.
    EXPECT_EQ(p.Error(), nullptr);
    EXPECT_THROW(p.Value(), PromiseError);

    auto rejected = Promise<int>::Rejected(std::runtime_error("why"));
    EXPECT_TRUE(rejected.IsRejected());
    EXPECT_THROW(rejected.Value(), PromiseError);
    EXPECT_EQ(Message(rejected.Error()), "why");

    // Whoever awaits a rejection rethrows its error, so there always is one.
    auto withoutError = Promise<int>::Rejected(std::exception_ptr());
    EXPECT_NE(withoutError.Error(), nullptr);
}

// --- All ----------------------------------------------------------------------------------------------------------

TEST_F(PromiseTest, AllKeepsTheOrderOfItsInputsNotOfSettlement) {
    Promise<int> a, b, c;
    auto all = Promise<int>::All({a, b, c});
    // The inputs settle as c, a, b, but the values are stored by input position, giving 1, 2, 3.
    // The result stays pending until the last input is in.
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.Value(), (std::vector<int>{1, 2, 3}));

    // With no inputs there is nothing to wait for, so the result is resolved at once instead of
    // staying pending for good.
    EXPECT_TRUE(Promise<int>::All({}).IsResolved());
    EXPECT_TRUE(Promise<void>::All({}).IsResolved());
    EXPECT_EQ(Promise<int>::All({Promise<int>::Resolved(4)}).Value(), (std::vector<int>{4}));
}

TEST_F(PromiseTest, AllRejectsWithTheFirstRejection) {
    Promise<int> a, b, c;
    auto all = Promise<int>::All({a, b, c});
    int settlements = 0;
    // Counts how often the combined promise settles. The later rejection of c and resolution of a
    // must be ignored, leaving the count at 1 and the error of b in place.
    all.Finally([&] { ++settlements; });
    b.Reject(Error("b failed"));
    ASSERT_TRUE(all.IsRejected());
    c.Reject(Error("c failed"));
    a.Resolve(1);
    EXPECT_EQ(Message(all.Error()), "b failed");
    EXPECT_EQ(settlements, 1);

    Promise<void> x, y;
    auto allVoid = Promise<void>::All({x, y});
    x.Resolve();
    EXPECT_TRUE(allVoid.IsPending());
    y.Reject(Error("y failed"));
    EXPECT_EQ(Message(allVoid.Error()), "y failed");
}

// --- Done ---------------------------------------------------------------------------------------------------------

TEST_F(PromiseTest, DoneReportsOnlyUnhandledRejections) {
    // Of these five calls, three report: a rejection without a handler, a callback that throws,
    // and a rejection handler that throws again. A resolved promise and a handled rejection stay
    // silent.
    Promise<int>::Rejected(Error("unhandled")).Done();
    Promise<int>::Resolved(1).Done();
    Promise<int>::Resolved(1).Done([](int) { throw std::runtime_error("thrown in done"); });
    Promise<int>::Rejected(Error("handled")).Done([](int) {}, [](std::exception_ptr) {});
    Promise<void>::Rejected(Error("handler failed")).Done([] {}, [](std::exception_ptr e) {
        std::rethrow_exception(e);
    });

    Promise<void> later;
    // Done on a pending promise reports nothing yet, so the list still has three entries. The
    // fourth appears when the promise is rejected.
    later.Done();
    EXPECT_EQ(reported.size(), 3u);
    later.Reject(Error("later"));
    EXPECT_EQ(reported, (std::vector<std::string>{"unhandled", "thrown in done", "handler failed", "later"}));
}

// Uses no fixture, because the fixture's handler would take the rejection before the default
// report could log it.
TEST(PromiseDefaultReportTest, AnUnhandledRejectionIsLoggedAsAnException) {
    Engine::Log::ResetForTests();
    UnhandledRejection::ResetForTests();
    auto capture = Engine::Log::CaptureForTests();
    Promise<void>::Rejected(std::runtime_error("lost rejection")).Done();
    EXPECT_TRUE(capture->HasLine(Engine::LogType::Exception, "lost rejection"));
    Engine::Log::ResetForTests();
}

// --- void ---------------------------------------------------------------------------------------------------------

TEST_F(PromiseTest, VoidPromisesChainIntoValuesAndBack) {
    Promise<void> start;
    Promise<int> inner;
    // The void source leads to a promise of int, which is followed and then mapped, so inner's 1
    // becomes 2. Resolving start alone leaves value pending.
    auto value = start.Then([&] { return inner; }).Then([](int v) { return v + 1; });
    auto back = value.Then([](int) { return Promise<void>::Resolved(); });
    start.Resolve();
    inner.Resolve(1);
    EXPECT_EQ(value.Value(), 2);
    EXPECT_TRUE(back.IsResolved());
}

// --- threads and depth ----------------------------------------------------------------------------------------------

TEST_F(PromiseTest, PromisesSettledOnAnotherThreadRunEveryCallbackOnce) {
    constexpr int count = 2000;
    std::vector<Promise<int>> promises(count);
    // A callback runs on whichever thread completes the pair of settling and attaching, so both
    // threads may update these counters.
    std::atomic<int> sum{0};
    std::atomic<int> calls{0};
    std::thread settler([&] {
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                promises[i].Resolve(i);
            } else {
                promises[i].Reject(Error("odd"));
            }
        }
    });
    // Attached while the other thread settles: before or after, each runs exactly once.
    std::vector<Promise<void>> ends;
    for (int i = 0; i < count; ++i) {
        // Catch turns the odd rejections into resolutions, which lets All resolve. Each promise
        // adds one to calls, through Then if even and through Catch if odd.
        ends.push_back(promises[i].Then([&](int v) { sum += v; ++calls; }).Catch([&](std::exception_ptr) { ++calls; }));
    }
    auto all = Promise<void>::All(ends);
    settler.join();
    EXPECT_TRUE(all.IsResolved());
    EXPECT_EQ(calls.load(), count);
    // The even numbers 0 to 1998 add up to 1000 * 1998 / 2 = 999000.
    EXPECT_EQ(sum.load(), (count / 2) * (count - 2) / 2);
}

TEST_F(PromiseTest, LongChainsSettleAndReleaseWithoutDeepRecursion) {
    constexpr int length = 100000;
    Promise<int> head;
    Promise<int> tail = head;
    Promise<int> fallback;
    for (int i = 0; i < length; ++i) {
        // The middle step throws and recovers through fallback, which splits the chain: resolving
        // head settles the first half and leaves the rest waiting. Both halves are long enough to
        // exhaust the stack if every link nested a call.
        if (i == length / 2) {
            tail = tail.Then([](int) -> int { throw std::runtime_error("middle"); }).Catch([&](std::exception_ptr) {
                return fallback;
            });
        } else if (i % 3 == 2) {
            tail = tail.Then([](int v) { return Promise<int>::Resolved(v + 1); });
        } else {
            tail = tail.Then([](int v) { return v + 1; });
        }
    }
    head.Resolve(0);
    EXPECT_TRUE(tail.IsPending());
    fallback.Resolve(-1);
    ASSERT_TRUE(tail.IsResolved());
    // The second half starts from -1 and has 49999 steps, each adding 1, which gives 49998, the
    // same as 100000 - 50000 - 2.
    EXPECT_EQ(tail.Value(), length - length / 2 - 2);

    // An abandoned pending chain is released without nesting destructors.
    {
        Promise<void> abandoned;
        Promise<void> end = abandoned;
        // Reassigning end leaves handles on the first and last promise alone, so leaving the block
        // has to free the links between them.
        for (int i = 0; i < length; ++i) end = end.Then([] {});
    }
}

} // namespace
