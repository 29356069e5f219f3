#pragma once

#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSave.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "platform/localisation/Localisation.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <string>
#include <vector>

namespace GameTests {

// The facade over the scripted ad adapter with rewarded ads loaded, and the game's ads controller on it; fresh
// saved game, haptics and localisation for each test.
class GameAdsFixture : public MonetizationTests::FacadeFixture {
protected:
    using DataSave = Vorbex::Services::CustomUserData::DataSave;

    void SetUp() override {
        FacadeFixture::SetUp();
        ResetGame();
        UseScriptedProvider();
        ads = Engine::GameObject::Create("Ads")->AddComponent<Tirvane::AdsController>();
        InitAll();
        Scripted()->RewardedLoaded().Raise(std::string());
        Frames(2);
    }
    void TearDown() override {
        ads = Engine::Ref<Tirvane::AdsController>();
        ResetGame();
        FacadeFixture::TearDown();
    }
    static void ResetGame() {
        DataSave::ResetForTests();
        Vorbex::Services::DevTools::Request::RequestHooks::ResetForTests();
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::ResetForTests();
        Platform::Localisation::Localisation::ResetForTests();
    }

    // Ends the rewarded ad on screen, with or without its reward.
    void FinishRewarded(bool rewarded) {
        if (rewarded) Scripted()->RewardedRewarded().Raise();
        Scripted()->RewardedClosed().Raise(std::string());
        Frames(3);
    }

    // The triggers set on the animator so far, in order.
    static std::vector<std::string> Triggers(const Engine::Animator& animator) {
        std::vector<std::string> names;
        for (const auto& call : animator.Calls()) {
            if (call.kind == Engine::AnimatorCall::Kind::SetTrigger) names.push_back(call.name);
        }
        return names;
    }

    Engine::Ref<Tirvane::AdsController> ads;
};

} // namespace GameTests
