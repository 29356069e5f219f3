/*
 * Exercises the static Log through a capturing sink and through message subscribers, then the
 * console sink and the type names by themselves. The fixture marks the test thread as the main
 * one, resets Log and installs the capture before each test, and resets again afterwards, so that
 * sinks and handlers held by Log do not carry over. A line reaches the sinks from either kind of
 * thread, but subscribers only when the main thread wrote it outside a handler.
 */
#include "engine/core/MainThread.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Exported (not in the unnamed namespace) so that the trace can name it.
__attribute__((noinline)) void WriteErrorFromANamedFunction() {
    Log::Error("boom");
    asm volatile("" ::: "memory"); // keeps this frame: no tail call
}

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribers get only lines from the marked thread, so the mark must be set before a test
        // writes.
        MainThread::MarkCurrent();
        Log::ResetForTests();
        // Must follow the reset, which detaches a capture installed earlier.
        capture = Log::CaptureForTests();
    }
    // Also drops the handlers that hold this fixture's address before the fixture is destroyed.
    void TearDown() override { Log::ResetForTests(); }

    // Owns copies of the strings, since a handler gets them by reference and the test reads them
    // later.
    struct Received {
        std::string message;
        std::string stackTrace;
        LogType type;
    };
    std::vector<Received> received;
    // The handler captures this. Tests that ignore the token rely on the reset in TearDown to
    // remove it.
    SubscriptionToken Listen() {
        return Log::SubscribeMessageReceived([this](const std::string& m, const std::string& s, LogType t) {
            received.push_back({m, s, t});
        });
    }

    std::shared_ptr<CaptureLogSink> capture;
};

TEST_F(LogTest, EachWriterGivesItsTypeTagAndTraceOnlyForFailures) {
    struct Case {
        // A function pointer carries no default arguments, so the loop has to pass the tag even
        // though direct calls may leave it out.
        void (*write)(std::string_view, std::string_view);
        LogType type;
        bool hasTrace;
    };
    const Case cases[] = {
        {&Log::Info, LogType::Log, false},      {&Log::Warning, LogType::Warning, false},
        {&Log::Error, LogType::Error, true},    {&Log::Assert, LogType::Assert, true},
    };
    for (const auto& c : cases) {
        capture->Clear();
        c.write("hello", "shop");
        auto line = capture->Last();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->type, c.type);
        EXPECT_EQ(line->message, "hello");
        EXPECT_EQ(line->tag, "shop");
        EXPECT_TRUE(line->mainThread);
        EXPECT_EQ(!line->stackTrace.empty(), c.hasTrace) << ToString(c.type);
    }
    Log::Info("untagged");
    EXPECT_EQ(capture->Last()->tag, "");
}

TEST_F(LogTest, StackTraceStartsAtTheCallerNotInsideTheLog) {
    WriteErrorFromANamedFunction();
    const std::string trace = capture->Last()->stackTrace;
    // With no newline, find gives npos and substr keeps the whole trace, so a trace of one frame
    // works too.
    const std::string firstFrame = trace.substr(0, trace.find('\n'));
    EXPECT_NE(firstFrame.find("WriteErrorFromANamedFunction"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Engine::Log::"), std::string::npos) << trace;
    // Finding main as well shows that the trace goes on down the stack and does not stop at the
    // caller.
    EXPECT_NE(trace.find("main ["), std::string::npos) << trace;
}

TEST_F(LogTest, EscapedExceptionIsAnExceptionLineWithWhat) {
    Log::Exception(std::make_exception_ptr(std::runtime_error("bad thing")), "loop");
    EXPECT_TRUE(capture->HasLine(LogType::Exception, "bad thing"));
    EXPECT_EQ(capture->Last()->tag, "loop");
    EXPECT_FALSE(capture->Last()->stackTrace.empty());

    // An int has no what() and a null pointer holds no exception, yet both give a line. With the
    // runtime_error that makes three, and the last, from the null pointer, reads "unknown
    // exception".
    Log::Exception(std::make_exception_ptr(42));
    Log::Exception(nullptr);
    EXPECT_EQ(capture->Lines(LogType::Exception).size(), 3u);
    EXPECT_EQ(capture->Last()->message, "unknown exception");
}

TEST_F(LogTest, MainThreadLinesReachSubscribersWithMessageTraceAndType) {
    const auto token = Listen();
    Log::Warning("careful");
    Log::Write(LogType::Exception, "raw");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, "careful");
    EXPECT_EQ(received[0].type, LogType::Warning);
    EXPECT_EQ(received[0].stackTrace, "");
    EXPECT_EQ(received[1].type, LogType::Exception);
    // The subscriber gets the same trace text as the sink, not one taken separately at another
    // depth.
    EXPECT_EQ(received[1].stackTrace, capture->Last()->stackTrace);

    EXPECT_TRUE(Log::UnsubscribeMessageReceived(token));
    Log::Info("after");
    // Still two: the removed handler misses "after", while the sink receives it.
    EXPECT_EQ(received.size(), 2u);
    EXPECT_TRUE(capture->Contains("after"));
}

TEST_F(LogTest, OtherThreadLinesReachSinksButNotTheEvent) {
    Listen();
    std::thread worker([] { Log::Error("from worker"); });
    // Joining first ensures that the worker's line is complete before the capture is read.
    worker.join();
    ASSERT_TRUE(capture->HasLine(LogType::Error, "from worker"));
    EXPECT_FALSE(capture->Last()->mainThread);
    EXPECT_TRUE(received.empty());
}

TEST_F(LogTest, LinesWrittenByAHandlerAreNotRaisedAgain) {
    int calls = 0;
    Log::SubscribeMessageReceived([&](const std::string& m, const std::string&, LogType) {
        ++calls;
        // Raising this line again would call the handler without end; it goes to the sinks only.
        Log::Info("echo of " + m);
    });
    Log::Info("first");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture->HasLine(LogType::Log, "echo of first"));
    Log::Info("second"); // the guard is released after each raise
    EXPECT_EQ(calls, 2);
}

TEST_F(LogTest, ThrowingHandlerNeitherStopsOthersNorReachesTheWriter) {
    Log::SubscribeMessageReceived(
        [](const std::string&, const std::string&, LogType) { throw std::runtime_error("handler failed"); });
    // Registered after the throwing handler, so a line received here shows that the raise went on
    // past the exception.
    Listen();
    EXPECT_NO_THROW(Log::Info("line"));
    // Only "line" arrives: the exception logged for the failed handler reaches the sink without
    // being raised to subscribers.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(capture->HasLine(LogType::Exception, "handler failed"));
}

TEST_F(LogTest, HandlerMayUnsubscribeItselfWhileRaised) {
    // Declared ahead of the handler so that it can be captured by reference; it holds the real
    // token before the first line is raised.
    SubscriptionToken token = 0;
    int calls = 0;
    token = Log::SubscribeMessageReceived([&](const std::string&, const std::string&, LogType) {
        ++calls;
        Log::UnsubscribeMessageReceived(token);
    });
    Listen();
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
    // Both lines arrive here, so a handler that removes itself during a raise does not make the
    // next one miss its turn.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(LogTest, ConcurrentWritersLoseNoLine) {
    constexpr int kThreads = 8, kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info(std::to_string(t) + "/" + std::to_string(i));
        });
    for (auto& t : threads) t.join();
    // A line lost in a race would leave fewer than 8 × 500 = 4000.
    EXPECT_EQ(capture->Count(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(LogTest, SinksAreAddedRemovedAndResetToTheConsole) {
    auto second = std::make_shared<CaptureLogSink>();
    Log::AddSink(second);
    Log::Info("both");
    Log::RemoveSink(second);
    Log::Info("first only");
    // The first sink counts "both" and "first only", the removed one just "both".
    EXPECT_EQ(capture->Count(), 2u);
    EXPECT_EQ(second->Count(), 1u);

    Listen();
    Log::ResetForTests();
    Log::Info("console again");
    // The reset detached the capture and the subscriber, so neither sees "console again".
    EXPECT_EQ(capture->Count(), 2u);
    EXPECT_TRUE(received.empty());
}

TEST(ConsoleLogSinkTest, WritesReadablePrefixedLinesToTheRightStream) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // The false leaves stack traces out: the exception's frame below is missing from the expected
    // text, whereas Format with true appends it.
    ConsoleLogSink sink(false, out, err);
    sink.Write(LogLine{LogType::Log, "", "plain", "", true});
    sink.Write(LogLine{LogType::Warning, "ads", "careful", "", true});
    sink.Write(LogLine{LogType::Exception, "", "boom", "frame [x+0x1]\n", true});
    auto read = [](std::FILE* f) {
        std::string text;
        // The position is at the end after writing, and a stream needs repositioning between
        // writing and reading.
        std::rewind(f);
        // c is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        return text;
    };
    EXPECT_EQ(read(out), "[INFO] plain\n");
    EXPECT_EQ(read(err), "[WARNING] [ads] careful\n[EXCEPTION] boom\n");
    // The trace's last newline is dropped: "a\nb\n" ends the text as "a\nb".
    EXPECT_EQ(ConsoleLogSink::Format(LogLine{LogType::Error, "", "e", "a\nb\n", true}, true), "[ERROR] e\na\nb");
}

TEST(LogTypeTest, NamesAreTheLevelNames) {
    EXPECT_EQ(ToString(LogType::Error), "Error");
    EXPECT_EQ(ToString(LogType::Assert), "Assert");
    EXPECT_EQ(ToString(LogType::Warning), "Warning");
    EXPECT_EQ(ToString(LogType::Log), "Log");
    EXPECT_EQ(ToString(LogType::Exception), "Exception");
}

} // namespace
} // namespace Engine
