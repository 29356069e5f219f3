/*
 * Checks the live ops getters, which answer through promises from the live ops of the cached
 * application record. SetUp caches a record and keeps a pointer to its live ops object, so the
 * tests can compare by identity and see whether a read has changed it. A second fixture caches no
 * record and shows how the getters fail then.
 */
#include "backend/application/LiveOps.h"
#include "backend/cache/DataCache.h"
#include "tests/backend/application/AppFixture.h"

#include <gtest/gtest.h>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::LiveOps;
using Vorbex::Services::DevTools::Cache::DataCache;

class LiveOpsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto record = std::make_shared<Application>(Object(R"({"slug": "gems", "liveOps": {
            "count": 3, "ratio": 0.5, "on": true, "label": "gold", "number": 12.5,
            "shape": {"kind": "oval"}, "sizes": [1, 2]}})"));
        DataCache::CacheOne<Application>("APPLICATION", record);
        liveOps = record->LiveOps;
    }

    // A promise that is not resolved fails the test but yields an empty T, so the remaining checks
    // still run.
    template <class T>
    static T Value(const Engine::Promise<T>& promise) {
        EXPECT_TRUE(promise.IsResolved());
        return promise.IsResolved() ? promise.Value() : T{};
    }

    JSONObjectPtr liveOps;
};

TEST_F(LiveOpsTest, TypedValuesOfPresentKeysAndDefaultsOfMissingOnes) {
    EXPECT_EQ(Value(LiveOps::GetAll()), liveOps);
    EXPECT_EQ(Value(LiveOps::GetInt("count", -1)), 3);
    EXPECT_EQ(Value(LiveOps::GetInt("missing", -1)), -1);
    // 0.5 and 9.0 are exact in binary, so plain equality works for these floats.
    EXPECT_EQ(Value(LiveOps::GetFloat("ratio", 9.0f)), 0.5f);
    EXPECT_EQ(Value(LiveOps::GetFloat("missing", 9.0f)), 9.0f);
    EXPECT_TRUE(Value(LiveOps::GetBool("on", false)));
    EXPECT_TRUE(Value(LiveOps::GetBool("missing", true)));
    EXPECT_EQ(Value(LiveOps::GetString("label", "none")), "gold");
    // A number asked for as a string gives its text, not the default.
    EXPECT_EQ(Value(LiveOps::GetString("number", "none")), "12.5");
    EXPECT_EQ(Value(LiveOps::GetString("missing", "none")), "none");
}

TEST_F(LiveOpsTest, ObjectsAndArraysOnlyOfTheirOwnKindAndReadingAddsNothing) {
    const auto defaultObject = Object("{}");
    const auto defaultArray = Array("[]");
    EXPECT_EQ(Value(LiveOps::GetJsonObject("shape", defaultObject))->Get("kind")->Value(), "oval");
    // The key exists but holds an array. The wrong kind counts as missing, and the caller's own
    // default instance comes back.
    EXPECT_EQ(Value(LiveOps::GetJsonObject("sizes", defaultObject)), defaultObject);
    EXPECT_EQ(Value(LiveOps::GetJsonArray("sizes", defaultArray))->Count(), 2);
    EXPECT_EQ(Value(LiveOps::GetJsonArray("shape", defaultArray)), defaultArray);
    EXPECT_EQ(Value(LiveOps::GetJsonObject("missing", defaultObject)), defaultObject);
    EXPECT_EQ(Value(LiveOps::GetInt("absent", 0)), 0);
    EXPECT_FALSE(liveOps->Has("missing"));
    EXPECT_FALSE(liveOps->Has("absent"));
    // These are the seven keys from SetUp; the lookups of missing ones left nothing behind.
    EXPECT_EQ(liveOps->Count(), 7);
}

class LiveOpsWithoutRecordTest : public AppFixture {};

TEST_F(LiveOpsWithoutRecordTest, RejectsWithTheLoadersError) {
    auto value = LiveOps::GetInt("count", 0);
    // With no record cached, the promise has to be settled before its error can be read.
    ASSERT_TRUE(Settle(value));
    ASSERT_TRUE(value.IsRejected());
    EXPECT_EQ(ErrorText(value.Error()), "No application was selected");
}

} // namespace
} // namespace BackendTests
