/*
 * Runs the consent component inside a scene object and compares the engine's untagged log lines,
 * in order, with the expected text. A frame lets the component begin its start-up, and the tests
 * then finish the store's initialisation by hand. One run goes through the European pop-up and
 * ends with True, the other empties an advertising id beforehand and ends with False.
 */
#include "monetization/gdpr/GDPRBehaviour.h"

#include "engine/scene/GameObject.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using ::testing::ElementsAre;

class GDPRBehaviourTest : public FacadeFixture {
protected:
    // The engine's own information lines (no source tag).
    std::vector<std::string> EngineInfo() const { return Messages(Engine::LogType::Log, ""); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& message : EngineInfo()) {
            // Searching backwards from position 0 can match nowhere but at the start, so this is a
            // prefix test. Other engine lines are dropped and the order of the rest is kept.
            if (message.rfind("GDPR ", 0) == 0 || message.rfind("HEre ", 0) == 0) lines.push_back(message);
        }
        return lines;
    }
};

TEST_F(GDPRBehaviourTest, StartsTheMonetizationStartUpAndLogsTheConsentEvents) {
    InEurope(true);
    auto object = Engine::GameObject::Create("Consent");
    auto behaviour = object->AddComponent<GDPRBehaviour>();
    Frame();
    EXPECT_THAT(Lines(), ElementsAre("GDPR PopUp Shown : Init forced False provider VORBEX"));

    ASSERT_TRUE(Press(PopUp(), "FirstPage/AcceptButton"));
    StorePurchasing::FinishInitialize();
    EXPECT_THAT(Lines(), ElementsAre("GDPR PopUp Shown : Init forced False provider VORBEX",
                                     "GDPR ConsentChanged: COPPA old : UNKNOWN new ACCEPTED",
                                     "GDPR ConsentChanged: ALREADY_READ old : UNKNOWN new ACCEPTED",
                                     "GDPR ConsentChanged: ADS old : UNKNOWN new ACCEPTED",
                                     "GDPR ConsentChanged: ANALYTICS old : UNKNOWN new ACCEPTED",
                                     "GDPR PopUp Closed", "GDPR Inited", "HEre True"));

    // An empty log makes the next check see the reopening alone, which is reported as forced and
    // with the location "main".
    log->Clear();
    behaviour->ShowPopUp();
    EXPECT_THAT(Lines(), ElementsAre("GDPR PopUp Shown : main forced True provider VORBEX"));
    behaviour->ClearCache();
    EXPECT_EQ(StoredEntry(), "");
}

TEST_F(GDPRBehaviourTest, ReportsAFailedStartUp) {
    // The id has to be emptied before the component is added, so that the start-up begun in the
    // next frame already finds it empty.
    Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->adMobAndroidId.clear();
    Engine::GameObject::Create("Consent")->AddComponent<GDPRBehaviour>();
    Frame();
    StorePurchasing::FinishInitialize();
    EXPECT_THAT(Lines(), ElementsAre("GDPR Inited", "HEre False"));
}

} // namespace
} // namespace MonetizationTests
