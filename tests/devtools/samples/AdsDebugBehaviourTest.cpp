// The ads debug scene's buttons over the facade and the simulated ads provider.

// The fixture first: its headers name the monetization's own Ads namespaces, which the global Ads would shadow.
#include "tests/devtools/samples/MonetizationSamplesFixture.h"

#include "devtools/samples/AdsDebugBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SamplesTests {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdsDebugBehaviourTest : public MonetizationSamplesFixture {};

TEST_F(AdsDebugBehaviourTest, RewardedAndInterstitialLogTheirEndingsAndRefusals) {
    const auto debug = Engine::GameObject::Create("AdsDebug")->AddComponent<Ads::AdsDebugBehaviour>();
    debug->DisplayRewarded();
    debug->DisplayInterstitial();
    EXPECT_THAT(Errors(), ElementsAre("Vorbex.Services.Monetization.Ads.AdsManagerNot initialized",
                                      "Vorbex.Services.Monetization.Ads.AdsManagerNot initialized"));

    InitAll();
    Frames(90);
    ClearLog();
    debug->DisplayRewarded();
    Frames(200);
    EXPECT_THAT(EngineInfo(), Contains("Rewarded SUCCESS, User Should be rewardé"));
    EXPECT_THAT(EngineInfo(), Contains("Rewarded Closed"));
    debug->DisplayInterstitial();
    Frames(200);
    EXPECT_THAT(EngineInfo(), Contains("Inter done. Can continue: True"));
    EXPECT_THAT(Errors(), IsEmpty());
}

} // namespace
} // namespace SamplesTests
