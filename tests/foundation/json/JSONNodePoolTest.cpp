// Built with the pool forced on (also under the sanitizers, which then watch its blocks).
#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONObject.h"

#include <gtest/gtest.h>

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

} // namespace
