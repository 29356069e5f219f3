/*
 * Checks how patches registered by version are chosen, ordered and run when the application
 * starts. Apply takes the stored version, or its argument when nothing is stored, runs the patches
 * newer than that from oldest to newest, and finally stores the application's version. Progress is
 * saved after each patch that succeeds, so a failure resumes at the failed patch. The registry and
 * the applied state are static; ResetForTests stands for a new start, after which the patches must
 * be registered again.
 */
#include "backend/patches/PatchingApplier.h"

#include "foundation/errors/ArgumentError.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/OverflowError.h"
#include "tests/backend/packaged/PackagedFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::PatchingApplier;

class PatchingApplierTest : public PackagedFixture {
protected:
    // Registers a patch per version that records its run.
    void Register(std::initializer_list<const char*> versions) {
        // The patches hold a pointer to this fixture, so they must not be run after it is gone;
        // the base TearDown resets the applier before that.
        for (const char* version : versions)
            PatchingApplier::RegisterPatch(version, [this, v = std::string(version)] { ran.push_back(v); });
    }
    static std::string StoredVersion() {
        const auto value = Vorbex::Services::DevTools::Cache::DataCache::GetValue("PATCH_VERSION");
        return Vorbex::Libs::JSON::JSONNode::ToText(value).value_or("<none>");
    }

    std::vector<std::string> ran;
};

TEST_F(PatchingApplierTest, VersionComparison) {
    struct Case {
        std::optional<std::string> v1, v2;
        int expected;
    };
    // Parts are compared as integers, so 1.10 is newer than 1.9 and 01 equals 1. When all shared
    // parts are equal the longer version wins: 1.2.0 is newer than 1.2. Blanks and a plus sign
    // around a number are accepted. Two absent versions give -1 and not 0, so the result is no
    // proper ordering for them.
    const Case cases[] = {
        {"1.10", "1.9", 1},   {"1.9", "1.10", -1}, {"1.2", "1.2.0", -1}, {"1.2.0", "1.2", 1},
        {"1.2", "1.2", 0},    {"01.2", "1.2", 0},  {"2", "1.99.99", 1},  {" 1 .+2", "1.2", 0},
        {"1.4.10", "1.4.9", 1}, {"1", std::nullopt, 1}, {std::nullopt, "1", -1}, {std::nullopt, std::nullopt, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatchingApplier::CompareVersionString(c.v1, c.v2), c.expected)
            << c.v1.value_or("null") << " vs " << c.v2.value_or("null");

    EXPECT_THROW(PatchingApplier::CompareVersionString("1.x", "1.2"), FormatError);
    EXPECT_THROW(PatchingApplier::CompareVersionString("1..2", "1.1.2"), FormatError);
    // 2147483648 is one above the largest 32-bit integer; the smallest one, in the next line,
    // still parses and is below 0.
    EXPECT_THROW(PatchingApplier::CompareVersionString("1.2147483648", "1.1"), OverflowError);
    EXPECT_EQ(PatchingApplier::CompareVersionString("1.-2147483648", "1.0"), -1);
}

TEST_F(PatchingApplierTest, NeededVersionsAreTheNewerOnesOldestFirst) {
    // The limit itself is left out, as is 0.9. Sorting by text would put 1.10 before 1.9.
    EXPECT_EQ(PatchingApplier::GetNeededVersionsPatch({"1.10", "1.2", "0.9", "1.9", "3.0"}, "1.2"),
              (std::vector<std::string>{"1.9", "1.10", "3.0"}));
    EXPECT_TRUE(PatchingApplier::GetNeededVersionsPatch({"1.0"}, "1.0").empty());
}

TEST_F(PatchingApplierTest, FirstStartWithNothingStoredRunsNothing) {
    Engine::Application::SetVersion("1.2");
    Register({"1.1", "1.2"});
    PatchingApplier::Apply();
    EXPECT_TRUE(ran.empty());
    // The application's version is not stored in this case either.
    EXPECT_FALSE(InStore("PATCH_VERSION"));
}

TEST_F(PatchingApplierTest, PatchesSinceTheStartingVersionRunOldestFirstOncePerRun) {
    Engine::Application::SetVersion("1.2");
    Register({"1.2", "1.1", "1.0"});
    PatchingApplier::Apply("1.0");
    // 1.0 is the starting version and does not run; the other two run in version order although
    // they were registered newest first.
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1", "1.2"}));
    EXPECT_EQ(StoredVersion(), "1.2");
    EXPECT_EQ(Stored("PATCH_VERSION"), R"({"data":[{"value":"1.2"}],"lifetime":-1,"date":1700000000000})");
    // Kept on logout: not in the key list.
    EXPECT_FALSE(InStore("key_for_keys"));

    ran.clear();
    PatchingApplier::Apply("1.0");
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log->Contains("PATCHS ALREADY APPLIED"));
}

TEST_F(PatchingApplierTest, AStoredVersionDecidesAndEqualVersionsRunNothing) {
    Engine::Application::SetVersion("1.2");
    Vorbex::Services::DevTools::Cache::DataCache::CacheValue("PATCH_VERSION", "1.2");
    Register({"1.1", "1.2"});
    // The stored 1.2 wins over the argument; starting from 0.1, both patches would have run.
    PatchingApplier::Apply("0.1");
    EXPECT_TRUE(ran.empty());

    // Without the reset Apply would count as done, and registering 1.1 again would throw.
    PatchingApplier::ResetForTests();
    Vorbex::Services::DevTools::Cache::DataCache::CacheValue("PATCH_VERSION", "1.0");
    Engine::Application::SetVersion("1.3");
    Register({"1.1", "1.4"});
    PatchingApplier::Apply();
    // A patch for a version beyond the application's runs too; the application's version is stored last.
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1", "1.4"}));
    EXPECT_EQ(StoredVersion(), "1.3");
}

TEST_F(PatchingApplierTest, AFailingPatchIsTriedAgainAtTheNextStart) {
    Engine::Application::SetVersion("2.0");
    Vorbex::Services::DevTools::Cache::DataCache::CacheValue("PATCH_VERSION", "1.0");
    bool fail = true;
    Register({"1.1"});
    PatchingApplier::RegisterPatch("1.5", [&] {
        if (fail) throw std::runtime_error("disk full");
        ran.push_back("1.5");
    });
    Register({"1.9"});
    EXPECT_THROW(PatchingApplier::Apply(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1"}));
    // 1.1 was stored as soon as it succeeded. Neither 1.5 nor the application's 2.0 was, which is
    // what makes the next start resume at 1.5.
    EXPECT_EQ(StoredVersion(), "1.1");

    // Next start: the failed patch and those after it run; the one that succeeded does not.
    PatchingApplier::ResetForTests();
    ran.clear();
    fail = false;
    Register({"1.1"});
    PatchingApplier::RegisterPatch("1.5", [&] { ran.push_back("1.5"); });
    Register({"1.9"});
    PatchingApplier::Apply();
    EXPECT_EQ(ran, (std::vector<std::string>{"1.5", "1.9"}));
    EXPECT_EQ(StoredVersion(), "2.0");
}

TEST_F(PatchingApplierTest, ABadVersionFailsBeforeAnythingIsStored) {
    Engine::Application::SetVersion("2.0");
    Vorbex::Services::DevTools::Cache::DataCache::CacheValue("PATCH_VERSION", "1.0");
    Register({"1.1", "1.beta"});
    EXPECT_THROW(PatchingApplier::Apply(), FormatError);
    // 1.1 is valid and due, yet it does not run: the bad version is met before the first patch.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(StoredVersion(), "1.0");
}

TEST_F(PatchingApplierTest, ASecondPatchForAVersionIsRefusedAndTheFirstKept) {
    Register({"1.1"});
    EXPECT_THROW(PatchingApplier::RegisterPatch("1.1", [] {}), ArgumentError);
    EXPECT_TRUE(log->Contains("A PATCHS ALREADY EXIST FOR THIS VERSION"));
    ASSERT_EQ(PatchingApplier::registeredPatches().size(), 1u);
    // Running the kept patch records "1.1", which the refused empty one would not.
    PatchingApplier::registeredPatches().at("1.1")();
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1"}));
}

} // namespace
} // namespace BackendTests
