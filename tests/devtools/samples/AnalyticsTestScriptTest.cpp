// The analytics test scene: what each report carried as a provider received it, and how the scene tells the end.

#include "devtools/samples/AnalyticsTestScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/json/JSONNode.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/android/JavaBridge.h"
#include "tests/devtools/samples/MonetizationSamplesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace SamplesTests {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Dovix::Template::Analytics::AnalyticsTestScript;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter;
using Vorbex::Services::ExternalServices::Analytics::AnalyticsParameters;
using Vorbex::Services::ExternalServices::Analytics::IAnalyticsProvider;
using PROVIDERS = AnalyticsCenter::PROVIDERS;

// Writes each call it receives as one line.
class LineRecorder final : public IAnalyticsProvider {
public:
    bool IsReady() override { return true; }
    void Init() override {}
    // A line is the key, the value with the six decimals std::to_string gives (2 becomes
    // "2.000000"), then " name=json" for each parameter. The parameters pointer is dereferenced
    // unchecked, so it must not be null; an empty set leaves just key and value.
    void SendEvent(const std::string& key, float value, std::shared_ptr<AnalyticsParameters> parameters) override {
        std::string line = "event " + key + " " + std::to_string(value);
        for (const auto& [name, parameter] : *parameters) {
            // std::get throws std::bad_variant_access for a parameter that holds anything but a
            // JSON node, so this recorder suits only events whose parameters are nodes.
            const auto& node = std::get<Vorbex::Libs::JSON::JSONNodePtr>(parameter.Get());
            line += " " + name + "=" + node->ToString();
            // The node is kept beside its text so that a test can compare the nodes themselves,
            // which equal strings would not settle.
            nodes.push_back(node);
        }
        calls.push_back(line);
    }
    // An absent optional is written as "-", which keeps seven fields in the line and tells a
    // missing signature from an empty one.
    void SendTransaction(const std::string& productId, const std::string& currencyCode, std::int32_t quantity,
                         double unitPrice, const std::optional<std::string>& transactionId,
                         const std::optional<std::string>& receipt,
                         const std::optional<std::string>& signature) override {
        calls.push_back("transaction " + productId + " " + currencyCode + " " + std::to_string(quantity) + " " +
                        std::to_string(unitPrice) + " " + transactionId.value_or("-") + " " + receipt.value_or("-") +
                        " " + signature.value_or("-"));
    }
    void SetUserProperty(const std::string& key, std::int32_t value) override {
        // The value stays out of the line because it differs from run to run; the test checks its
        // range through coins instead.
        calls.push_back("property " + key);
        coins = value;
    }
    std::vector<std::string> calls;
    std::vector<Vorbex::Libs::JSON::JSONNodePtr> nodes;
    // Starts outside the 0 to 999 the test accepts, so a property that never arrives fails the
    // range check.
    std::int32_t coins = -1;
};

// Both tests run their body twice, with and without a text on the scene, and call TearDown and
// SetUp themselves between passes.
class AnalyticsTestScriptTest : public MonetizationSamplesFixture {
protected:
    void SetUp() override {
        MonetizationSamplesFixture::SetUp();
        // Set here so that the key is in place before either StartCentre or the scene starts the
        // centre, in every pass.
        Engine::Settings::Set(std::string(Vorbex::Services::ExternalServices::Analytics::TenjinProvider::kApiKeySetting),
                              kTestApiKey);
    }
    // The centre started before the scene (the scene's Init then finds it), COUNTLY played by the recorder and
    // given both kinds of events.
    std::shared_ptr<LineRecorder> StartCentre() {
        // Init has to come first, since the lines below reach into the instance. The recorder must
        // also be in place before the scene sends anything, or COUNTLY's calls would go elsewhere.
        AnalyticsCenter::Init();
        Platform::Facebook::FacebookSdk::FinishInit(true);
        auto recorder = std::make_shared<LineRecorder>();
        AnalyticsCenter::_instance()->_providers.InsertOrAssign(PROVIDERS::COUNTLY, recorder);
        // COUNTLY stands in both lists, so events of either kind land in one recorder and their
        // relative order can be checked there.
        AnalyticsCenter::GetGamePlayProviders() = {PROVIDERS::FACEBOOK, PROVIDERS::COUNTLY};
        AnalyticsCenter::GetUAProviders() = {PROVIDERS::COUNTLY};
        return recorder;
    }
    // Without a text the scene's field is left unset, which covers a scene that has nowhere to
    // show its result. The text is assigned before the caller steps a frame, so it is there when
    // the outcome is shown.
    static Engine::Ref<AnalyticsTestScript> MakeScene(bool withText) {
        auto scene = Engine::GameObject::Create("AnalyticsTest")->AddComponent<AnalyticsTestScript>();
        if (withText) scene->text = Engine::GameObject::Create("Text")->AddComponent<Engine::Text>();
        return scene;
    }
};

TEST_F(AnalyticsTestScriptTest, SendsEachReportInOrderAndShowsSuccess) {
    for (const bool withText : {true, false}) {
        SCOPED_TRACE(withText);
        // The framework has already run SetUp once before the body, so each pass first undoes the
        // previous set-up and then makes its own. The last SetUp is matched by the framework's
        // closing TearDown.
        TearDown();
        SetUp();
        const auto recorder = StartCentre();
        const auto scene = MakeScene(withText);
        Settle();
        const std::string product = R"({"category_id":"toto","product_id":"myTest"})";
        // ElementsAre fixes both the order and the number of calls, so a report sent twice fails
        // as well as a missing one. The closing "-" is the signature, which the scene does not
        // give.
        EXPECT_THAT(recorder->calls,
                    ElementsAre("event test1 20.736000", "event test2 2.000000 hello=" + product + " hello2=" + product,
                                "transaction productId USD 1 99.000000 transactionId receipt -", "property coins"));
        ASSERT_EQ(recorder->nodes.size(), 2u);
        // Both parameters of test2 carry the same node, not two nodes that print alike.
        EXPECT_EQ(recorder->nodes[0], recorder->nodes[1]);
        EXPECT_GE(recorder->coins, 0);
        EXPECT_LE(recorder->coins, 999);
        // The social stand-in got the game-play event and the purchase as well; COUNTLY alone the property.
        EXPECT_EQ(Platform::Facebook::FacebookSdk::Purchases().size(), 1u);
        if (withText) {
            EXPECT_EQ(scene->text->GetText(), "Success!");
            EXPECT_EQ(scene->text->GetColor(), Engine::Color::Green());
        }
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

// StartCentre is not called here: the scene has to start the centre itself for the failure to
// reach it.
TEST_F(AnalyticsTestScriptTest, AFailingStepIsLoggedAndShownInRed) {
    for (const bool withText : {true, false}) {
        SCOPED_TRACE(withText);
        TearDown();
        SetUp();
        // The centre asks for the player's consent when it starts, and the plug-in's answer fails.
        InEurope(true);
        Store(R"({"COPPA":1,"ALREADY_READ":1,"ADS":1,"ANALYTICS":1})");
        // Armed before the scene exists, because the call to fail is made during the centre's
        // start. It covers one call only, so each pass arms it again.
        Platform::Android::JavaBridge::FailNextCall(std::string(Platform::Android::GeolocationPlugin::kClassName),
                                                    "isInEurope", "java.lang.SecurityException: denied");
        const auto scene = MakeScene(withText);
        Frame();
        // Contains lets other errors be logged beside this one. In the pass without a text this is
        // the only check, and it shows that the failure is still reported.
        EXPECT_THAT(Errors(), Contains("java.lang.SecurityException: denied"));
        if (withText) {
            EXPECT_EQ(scene->text->GetText(), "java.lang.SecurityException: denied");
            EXPECT_EQ(scene->text->GetColor(), Engine::Color::Red());
        }
    }
}

} // namespace
} // namespace SamplesTests
