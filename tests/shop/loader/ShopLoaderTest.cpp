/*
 * Checks how ShopLoader turns answers into Transaction models through GetList and GetOne, with a
 * scripted loader in place of the backend. A payload of the wrong shape still resolves, with an
 * empty list or a null model, while an exception from the script rejects the load.
 */
#include "shop/loader/ShopLoader.h"
#include "shop/money/Transaction.h"
#include "tests/shop/support/ShopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Vorbex::Services::MetaGame::Money::Transaction;
using Vorbex::Services::MetaGame::Shop::ShopLoader;
using Vorbex::Services::MetaGame::Shop::ShopLoaderCall;
using ShopTests::ScriptedLoader;

class ShopLoaderTest : public ShopTests::ShopFixture {
protected:
    // Sets the route alone, so the other fields keep their defaults, which the cache time checks
    // rely on.
    static ShopLoaderCall Route(const char* route) {
        ShopLoaderCall call;
        call.route = route;
        return call;
    }
};

TEST_F(ShopLoaderTest, ScriptedPayloadsBecomeModelsAndAMismatchGivesNone) {
    // The replies are used up in order, one per load, so they must match the order of the calls: a
    // list, an object for GetList, an array for GetOne, and null.
    loader->Reply(R"([{"coins":4},{"soft_currency":6}])");
    loader->Reply(R"({"coins":4})");
    loader->Reply(R"([{"coins":4}])");
    loader->Reply("null");

    const auto list = ShopLoader::GetList<Transaction>(Route("/list"));
    ASSERT_TRUE(list.IsResolved());
    ASSERT_EQ(list.Value().size(), 2u);
    EXPECT_EQ(list.Value()[1]->Balance, 6);
    const auto notAList = ShopLoader::GetList<Transaction>(Route("/list"));
    ASSERT_TRUE(notAList.IsResolved());
    EXPECT_TRUE(notAList.Value().empty());
    const auto notAnObject = ShopLoader::GetOne<Transaction>(Route("/one"));
    ASSERT_TRUE(notAnObject.IsResolved());
    // Resolved does not mean there is a model: callers of GetOne have to test for null.
    EXPECT_EQ(notAnObject.Value(), nullptr);
    const auto none = ShopLoader::GetOne<Transaction>(Route("/one"));
    ASSERT_TRUE(none.IsResolved());
    EXPECT_EQ(none.Value(), nullptr);

    ASSERT_EQ(loader->Calls().size(), 4u);
    EXPECT_EQ(loader->Calls()[0].call.kind, ShopLoaderCall::Kind::List);
    EXPECT_EQ(loader->Calls()[2].call.kind, ShopLoaderCall::Kind::One);
    // The data loader's own defaults.
    EXPECT_EQ(loader->Calls()[2].call.nbCacheTime, 3);
    EXPECT_EQ(loader->Calls()[2].call.timeUnit, Vorbex::Services::DevTools::Cache::TIME_UNIT::Hours);
}

TEST_F(ShopLoaderTest, AScriptThatThrowsRejectsTheLoad) {
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    ShopLoader::SetScriptForTests([](const ShopLoaderCall&) -> ScriptedLoader::Answer {
        throw std::runtime_error("script broke");
    });
    const auto load = ShopLoader::GetOne<Transaction>(Route("/one"));
    ASSERT_TRUE(load.IsRejected());
    EXPECT_EQ(BackendTests::ErrorMessage(load), "script broke");
}

} // namespace
