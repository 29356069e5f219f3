/*
 * Exercises the console's command registry without a window. Commands are registered under a path
 * and run by exactly that path; a path nobody holds gives false and a logged warning, which the
 * tests read from a captured log. Registry and log are process-wide, so the fixture resets both
 * after each test.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "platform/console/DebugConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform::Console;

class CountingCommand : public ConsoleCommand {
public:
    explicit CountingCommand(std::string path) : ConsoleCommand(std::move(path)) {}
    void InitDefaultVariableValue() override { ++initialised; }
    void Execute() override {
        // Counted before the throw, so a failing run still shows in executed.
        ++executed;
        if (fail) throw std::runtime_error("command failed");
    }
    int initialised = 0;
    int executed = 0;
    bool fail = false;
};

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugConsole::ResetForTests();
        log = Engine::Log::CaptureForTests();
    }
    void TearDown() override {
        DebugConsole::ResetForTests();
        Engine::Log::ResetForTests();
    }
    std::shared_ptr<Engine::CaptureLogSink> log;
};

TEST_F(DebugConsoleTest, CommandsRegisterByPathAndRunByPath) {
    const auto unlock = std::make_shared<CountingCommand>("Game/Unlock all");
    const auto other = std::make_shared<CountingCommand>("Shop/Reset");
    DebugConsole::Register(unlock);
    DebugConsole::Register(other);
    // A null command is skipped without an error; the list of paths below still has two entries.
    DebugConsole::Register(nullptr);
    EXPECT_EQ(unlock->initialised, 1); // variables get their values at registration
    EXPECT_EQ(DebugConsole::Paths(), (std::vector<std::string>{"Game/Unlock all", "Shop/Reset"}));
    EXPECT_EQ(DebugConsole::Find("Shop/Reset"), other);

    EXPECT_TRUE(DebugConsole::Run("Game/Unlock all"));
    EXPECT_EQ(unlock->executed, 1);
    EXPECT_EQ(other->executed, 0);
    // The start of a registered path is not enough to run it. The failed lookup also stays out of
    // Executed, as the check after the warning shows.
    EXPECT_FALSE(DebugConsole::Run("Game/Unlock"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "No console command at 'Game/Unlock'"));
    EXPECT_EQ(DebugConsole::Executed(), (std::vector<std::string>{"Game/Unlock all"}));

    // The same path again: the new command takes its place.
    const auto replacement = std::make_shared<CountingCommand>("Game/Unlock all");
    DebugConsole::Register(replacement);
    // Replacing keeps the number of paths at two. The old command lives on through this test's
    // pointer but is no longer reached, so its count stays at 1.
    EXPECT_EQ(DebugConsole::Paths().size(), 2u);
    DebugConsole::Run("Game/Unlock all");
    EXPECT_EQ(replacement->executed, 1);
    EXPECT_EQ(unlock->executed, 1);

    replacement->fail = true;
    // Run does not catch what a command throws, so callers must be ready for it.
    EXPECT_THROW(DebugConsole::Run("Game/Unlock all"), std::runtime_error);
}

TEST_F(DebugConsoleTest, OpensAndCloses) {
    EXPECT_FALSE(DebugConsole::IsOpen());
    DebugConsole::Open();
    EXPECT_TRUE(DebugConsole::IsOpen());
    DebugConsole::Close();
    EXPECT_FALSE(DebugConsole::IsOpen());
}

} // namespace
