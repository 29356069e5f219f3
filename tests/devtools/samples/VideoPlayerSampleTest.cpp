// The analytics, ads and cross-promotion test scene over the facade with the simulated ads provider.

#include "devtools/samples/InitVideoPlayer.h"

#include "engine/scene/GameObject.h"
#include "foundation/tools/GameTimer.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::Ref;

class VideoPlayerSample : public MonetizationTests::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Simulated ads that load in a second, show for two and succeed.
        Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->editorConfig = {true, true, true, 1.0f,
                                                                                                2.0f};
        sample = GameObject::Create("Player")->AddComponent<InitVideoPlayer>();
        sample->menu = GameObject::Create("Menu");
        sample->crossPromoSquare = GameObject::Create("Square");
        sample->crossPromoSquare->SetActive(false);
        sample->crossPromoBanner = GameObject::Create("Banner");
        sample->crossPromoBanner->SetActive(false);
    }
    void TearDown() override {
        sample = Ref<InitVideoPlayer>();
        FacadeFixture::TearDown();
    }
    // Its start, with the store answering as the unattended one does.
    void Start() {
        Frames(1);
        if (StorePurchasing::IsInitializePending()) StorePurchasing::FinishInitialize();
        Frames(2);
    }
    std::vector<std::string> InterDone() const {
        std::vector<std::string> lines;
        for (const auto& line : log->Lines(LogType::Log))
            if (line.message.starts_with("Inter Done : ")) lines.push_back(line.message);
        return lines;
    }

    Ref<InitVideoPlayer> sample;
};

TEST_F(VideoPlayerSample, StartsTheServicesAndPacesTheInterstitial) {
    Start();
    EXPECT_NE(Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::_instance(), nullptr);
    EXPECT_TRUE(Facade()->IsCorrectlyInit());

    // The simulated provider has an interstitial loaded after a second, but the pacing holds it back.
    Frames(120);
    ASSERT_TRUE(Facade()->IsInterstitialReady());
    sample->GetInterstitial();
    EXPECT_THAT(InterDone(), ::testing::ElementsAre("Inter Done : False"));

    while (Vorbex::Tools::Plexa::GameTimer::GetTime() < 31.0f) Frames(1);
    sample->GetInterstitial();
    // Shown, and closed by the provider after its display time.
    Frames(300);
    EXPECT_THAT(InterDone(), ::testing::ElementsAre("Inter Done : False", "Inter Done : True"));
}

TEST_F(VideoPlayerSample, TheSquareTakesTheMenusPlaceAndTheBannerToggles) {
    sample->GetSquare();
    EXPECT_FALSE(sample->menu->ActiveSelf());
    EXPECT_TRUE(sample->crossPromoSquare->ActiveSelf());
    sample->HideCrossPromoSquare();
    EXPECT_TRUE(sample->menu->ActiveSelf());
    EXPECT_FALSE(sample->crossPromoSquare->ActiveSelf());

    sample->ShowHideBanner();
    EXPECT_TRUE(sample->crossPromoBanner->ActiveSelf());
    sample->ShowHideBanner();
    EXPECT_FALSE(sample->crossPromoBanner->ActiveSelf());

    // A banner inside a hidden parent is not shown, so the button shows it.
    auto parent = GameObject::Create("Bar");
    sample->crossPromoBanner->GetTransform()->SetParent(parent->GetTransform(), false);
    sample->crossPromoBanner->SetActive(true);
    parent->SetActive(false);
    sample->ShowHideBanner();
    EXPECT_TRUE(sample->crossPromoBanner->ActiveSelf());
}

} // namespace
