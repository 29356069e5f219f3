// Built with the pool forced on (also under the sanitizers, which then watch its blocks).
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONObject.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace Vorbex::Libs::JSON;

namespace {

std::string Sample(int items) {
    std::string text = "[";
    for (int i = 0; i < items; ++i) text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"item number )" + std::to_string(i) + R"(","ok":true})";
    return text + "]";
}

TEST(JSONNodePoolTest, ReusesFreedBlocks) {
    void* first = JSONNodePool::Allocate(48);
    JSONNodePool::Deallocate(first, 48);
    void* second = JSONNodePool::Allocate(41);  // same 48-byte class
    EXPECT_EQ(first, second);
    JSONNodePool::Deallocate(second, 41);

    void* large = JSONNodePool::Allocate(JSONNodePool::kMaxBlock + 1);  // not pooled
    JSONNodePool::Deallocate(large, JSONNodePool::kMaxBlock + 1);
}

TEST(JSONNodePoolTest, TreesComeBackWhenReleased) {
    const size_t before = JSONNodePool::InUseBytes();
    {
        const auto tree = JSON::Parse(Sample(2000));
        ASSERT_NE(tree, nullptr);
        EXPECT_GT(JSONNodePool::InUseBytes(), before + 2000 * 4 * 48);
        EXPECT_EQ(tree->Count(), 2000);
    }
    EXPECT_EQ(JSONNodePool::InUseBytes(), before);
}

TEST(JSONNodePoolTest, TreesCrossThreadsAndOutliveThem) {
    std::vector<JSONNodePtr> kept(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &kept] {
            for (int round = 0; round < 20; ++round) {
                auto tree = JSON::Parse(Sample(200 + t));
                if (round == 19) kept[static_cast<size_t>(t)] = std::move(tree);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Blocks of finished threads are released here, and new trees reuse them.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(kept[static_cast<size_t>(t)]->Count(), 200 + t);
    kept.clear();
    const auto again = JSON::Parse(Sample(500));
    EXPECT_EQ(again->ToString(), JSON::Parse(again->ToString())->ToString());
    std::thread([again] { EXPECT_EQ(again->Count(), 500); }).join();
}

// A thread that runs one job at a time for the test's thread, in lockstep (no timing).
class Worker {
public:
    Worker() : thread_([this] { Loop(); }) {}
    ~Worker() {
        Run(nullptr);
        thread_.join();
    }
    // Runs job on the worker and waits for it; no job ends the worker.
    void Run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = std::move(job);
        stop_ = !job_;
        pending_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !pending_; });
    }

private:
    void Loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return pending_; });
            if (stop_) {
                pending_ = false;
                changed_.notify_all();
                return;
            }
            job_();
            pending_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool pending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Trees made on one thread and released on another, over and over (as when the main thread
// builds what a worker writes to the data cache, or a worker reads what the main thread lets
// go): the released blocks must be reused, so the pool takes no new slabs once it is warm.
TEST(JSONNodePoolTest, CrossThreadReleaseKeepsMemoryFlat) {
    for (const bool workerMakes : {false, true}) {
        SCOPED_TRACE(workerMakes ? "made on the worker, released on the test thread" : "made on the test thread, released on the worker");
        Worker worker;
        const std::string text = Sample(300);
        const auto round = [&] {
            JSONNodePtr tree;
            if (workerMakes) {
                worker.Run([&] { tree = JSON::Parse(text); });
                ASSERT_EQ(tree->Count(), 300);
                tree.reset();
            } else {
                tree = JSON::Parse(text);
                ASSERT_EQ(tree->Count(), 300);
                worker.Run([&] { tree.reset(); });
            }
        };
        for (int i = 0; i < 50; ++i) round();
        const size_t warm = JSONNodePool::ReservedBytes();
        for (int i = 0; i < 400; ++i) round();
        // One tree is some 100 KB of blocks: a pool that reused nothing would take 40 MB here.
        EXPECT_LE(JSONNodePool::ReservedBytes(), warm + 1024 * 1024);
        EXPECT_GT(warm, 0u);
    }
}

} // namespace
