/*
 * Checks a component that writes a product's localized price into the text on its own game object.
 * It starts with the default text, swaps in the price once the purchases service is ready, and
 * keeps the default when no price can be had. The store's products are scripted in SetUp, before
 * InitAll starts the services that read them.
 */
#include "monetization/iap/InAppPurchasePriceTextSetter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "tests/monetization/facade/FacadeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MonetizationTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InAppPurchasePriceTextSetterTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        Platform::Purchasing::ProductMetadata gems;
        gems.localizedPriceString = "1,99 €";
        Platform::Purchasing::StorePurchasing::ProductScript script;
        script.metadata = gems;
        StorePurchasing::ScriptProduct("gems.id", script);
        // A product the store lists without a price text.
        StorePurchasing::ScriptProduct("pack.id", {});
    }

    // A setter for `name` on an object with a widget text (or only a 3D text), enabled once its fields are set.
    template <class TextKind = Engine::Text>
    Engine::Ref<TextKind> Setter(const std::string& name) {
        auto object = Engine::GameObject::Create("Price");
        // The object stays inactive while the fields are filled in, so the component is first
        // enabled with its product name already set.
        object->SetActive(false);
        auto text = object->AddComponent<TextKind>();
        auto setter = object->AddComponent<InAppPurchasePriceTextSetter>();
        setter->inAppName = name;
        setter->defaultPriceText = "...";
        object->SetActive(true);
        return text;
    }
    std::vector<std::string> Errors() const { return Messages(Engine::LogType::Error, ""); }
};

TEST_F(InAppPurchasePriceTextSetterTest, ShowsThePriceOnceThePurchasesServiceIsReady) {
    auto text = Setter("gems");
    EXPECT_EQ(text->GetText(), "...");
    // Passing frames alone must not change the text; the service has not been started yet.
    Frames(3);
    EXPECT_EQ(text->GetText(), "...");

    InitAll();
    Frame();
    EXPECT_EQ(text->GetText(), "1,99 €");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(InAppPurchasePriceTextSetterTest, KeepsTheDefaultWhenThePriceCannotBeHad) {
    InitAll();
    struct Case {
        const char* name;
        std::vector<std::string> errors;
    };
    // An empty name is skipped silently. The unknown name logs twice: first the manager's failed
    // lookup, then the setter's own message.
    const std::vector<Case> cases = {
        {"", {}},
        {"pack", {"InApp: pack localized price not found."}},
        {"unknown", {"unknown not found in the initialized products", "InApp: unknown not found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors() is compared as a whole list, so lines from the previous case have to go first.
        log->Clear();
        auto text = Setter(c.name);
        Frames(2);
        EXPECT_EQ(text->GetText(), "...");
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(InAppPurchasePriceTextSetterTest, WithoutAWidgetTextTheThreeDimensionalTextShowsIt) {
    InitAll();
    // This object gets a TextMesh and no Text, so the setter has to fall back to the 3D text.
    auto text = Setter<Engine::TextMesh>("gems");
    Frame();
    EXPECT_EQ(text->GetText(), "1,99 €");
}

TEST_F(InAppPurchasePriceTextSetterTest, ReenablingShowsThePriceAgain) {
    InitAll();
    auto text = Setter("gems");
    Frame();
    // The stale text shows that enabling writes the price again. No frame is needed, as the
    // service is already up.
    text->SetText("stale");
    text->GetGameObject()->SetActive(false);
    text->GetGameObject()->SetActive(true);
    EXPECT_EQ(text->GetText(), "1,99 €");
}

} // namespace
} // namespace MonetizationTests
