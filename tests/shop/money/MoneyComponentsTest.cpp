/*
 * Builds currency displays and wallet modifiers out of bare scene objects and checks what they
 * show, change, send and log. Two helpers wire their objects while inactive, then activate them
 * and run a frame, so that the components start with their fields already set. Money moves through
 * MoneyController, whose wallet-changed events bring new balances to the display. A typed amount
 * can therefore be followed from the button to the wallet, the text, the recorded events, the
 * loader's calls and the log.
 */
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "shop/money/AmountCurrencyComponent.h"
#include "shop/money/WalletComponent.h"
#include "shop/money/WalletModifierComponent.h"
#include "tests/shop/support/ShopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Vorbex::Services::MetaGame::Money::Plexa::AmountCurrencyComponent;
using Vorbex::Services::MetaGame::Money::Plexa::CurrencySetting;
using Vorbex::Services::MetaGame::Money::Plexa::WalletComponent;
using Vorbex::Services::MetaGame::Money::Plexa::WalletModifierComponent;

// The three colours differ from each other and from the black text and white image of an undressed
// widget, so a colour check tells which source was applied.
const Color kCoinsColor = Color::Yellow();
const Color kPremiumColor = Color::Magenta();
const Color kCustom = Color::Cyan();

// Widgets on objects of their own, so that hiding the name hides nothing else.
struct Display {
    // The widgets are not children of this object, so destroying it leaves their texts readable.
    Ref<GameObject> object;
    Ref<AmountCurrencyComponent> look;
    Ref<Engine::Text> amount;
    Ref<Engine::Text> name;
    Ref<Engine::Image> logo;
};

class MoneyComponentsTest : public ShopTests::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        coinsLogo = MakeSprite();
        premiumLogo = MakeSprite();
    }

    // Each call gives a new sprite, so comparing pointers is enough to tell the COINS logo from
    // the PREMIUM one.
    static std::shared_ptr<Engine::Sprite> MakeSprite() {
        return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2), Engine::Rect(0, 0, 2, 2),
                                      {0.5f, 0.5f});
    }

    // An inactive display with the looks of COINS and PREMIUM; the test sets its flags, then activates it.
    Display MakeDisplay() {
        Display display;
        display.object = GameObject::Create("display");
        // Made inactive before the component is added, so that its start waits until the settings,
        // widgets and flags are in place.
        display.object->SetActive(false);
        display.look = display.object->AddComponent<AmountCurrencyComponent>();
        display.amount = GameObject::Create("amount")->AddComponent<Engine::Text>();
        display.name = GameObject::Create("name")->AddComponent<Engine::Text>();
        display.logo = GameObject::Create("logo")->AddComponent<Engine::Image>();
        // SOFT is left out on purpose: the test of a missing setting relies on finding no entry
        // for it.
        display.look->CurrencySettings = {{CURRENCY::COINS, kCoinsColor, coinsLogo},
                                          {CURRENCY::PREMIUM, kPremiumColor, premiumLogo}};
        display.look->CustomColor = kCustom;
        display.look->CurrencyAmount = display.amount;
        display.look->CurrencyName = display.name;
        display.look->CurrencyLogo = display.logo;
        return display;
    }

    // The display kept on a wallet by a wallet component of the same object, started.
    Display MakeWalletDisplay(CURRENCY currency) {
        Display display = MakeDisplay();
        auto wallet = display.object->AddComponent<WalletComponent>();
        // Only the wallet component is told the currency here; the display has to receive it from
        // there.
        wallet->Currency = currency;
        wallet->AmountCurrencyComponent = display.look;
        // Activation comes last and the frame after it runs the start, so the returned display
        // already shows its balance.
        display.object->SetActive(true);
        Frame();
        return display;
    }

    struct Modifier {
        Ref<WalletModifierComponent> component;
        Ref<Engine::InputField> input;
        Ref<Engine::Button> button;
        Ref<Engine::Text> name;
    };
    // Component, input field and button share one object, kept inactive until the fields are
    // wired. The name text has an object of its own. The frame at the end lets the component
    // start, which is when it writes the name and begins to listen to the button.
    static Modifier MakeModifier(CURRENCY currency) {
        auto object = GameObject::Create("modifier");
        object->SetActive(false);
        Modifier modifier;
        modifier.component = object->AddComponent<WalletModifierComponent>();
        modifier.input = object->AddComponent<Engine::InputField>();
        modifier.button = object->AddComponent<Engine::Button>();
        modifier.name = GameObject::Create("modifier name")->AddComponent<Engine::Text>();
        modifier.component->Currency = currency;
        modifier.component->InputField = modifier.input;
        modifier.component->AddButton = modifier.button;
        modifier.component->CurrencyName = modifier.name;
        object->SetActive(true);
        Frame();
        return modifier;
    }

    std::shared_ptr<Engine::Sprite> coinsLogo;
    std::shared_ptr<Engine::Sprite> premiumLogo;
};

// Each custom flag must act on its own widget alone. In the second row, for example, the amount
// turns cyan while the name and logo stay yellow, and the name is coloured even though its object
// is hidden. The logo's sprite stays that of COINS whichever colour is used.
TEST_F(MoneyComponentsTest, TheDisplayTakesItsCurrencysLookOrTheCustomColourWhereAsked) {
    const struct {
        bool showName, amountCustom, nameCustom, logoCustom;
    } cases[] = {
        {true, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {false, false, false, true},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showName << c.amountCustom << c.nameCustom << c.logoCustom);
        // A new display for each row, because the flags have to be set before the component
        // starts.
        Display display = MakeDisplay();
        display.look->Currency = CURRENCY::COINS;
        display.look->ShowName = c.showName;
        display.look->AmountUseCustomColor = c.amountCustom;
        display.look->NameUseCustomColor = c.nameCustom;
        display.look->LogoUseCustomColor = c.logoCustom;
        display.object->SetActive(true);
        Frame(); // Start
        EXPECT_EQ(display.name->GetGameObject()->ActiveSelf(), c.showName);
        EXPECT_EQ(display.amount->GetColor(), c.amountCustom ? kCustom : kCoinsColor);
        EXPECT_EQ(display.name->GetColor(), c.nameCustom ? kCustom : kCoinsColor);
        EXPECT_EQ(display.logo->GetColor(), c.logoCustom ? kCustom : kCoinsColor);
        EXPECT_EQ(display.logo->GetSprite(), coinsLogo);
    }
}

// The custom colour needs no currency setting, so the amount still turns cyan for SOFT. The name
// and logo ask for the setting's look, find none, and keep the widgets' own black, white and empty
// sprite.
TEST_F(MoneyComponentsTest, ADisplayWithoutItsSettingOrWidgetsKeepsWhatItHas) {
    Display display = MakeDisplay();
    display.look->Currency = CURRENCY::SOFT; // no setting
    display.look->AmountUseCustomColor = true;
    display.object->SetActive(true);
    Frame();
    EXPECT_EQ(display.amount->GetColor(), kCustom);
    EXPECT_EQ(display.name->GetColor(), Color::Black());
    EXPECT_EQ(display.logo->GetColor(), Color::White());
    EXPECT_EQ(display.logo->GetSprite(), nullptr);
    // This lookup goes by its argument, whereas the active settings go by the component's own
    // currency, here SOFT, and so are null.
    EXPECT_EQ(display.look->GetCurrencySetting(CURRENCY::PREMIUM)->Logo, premiumLogo);
    EXPECT_EQ(display.look->GetActiveSettings(), nullptr);

    // No settings and no widgets at all: both the start and a direct Init have to get past the
    // null references.
    auto bare = GameObject::Create("bare")->AddComponent<AmountCurrencyComponent>();
    Frame();
    bare->Init(); // nothing to dress
}

TEST_F(MoneyComponentsTest, TheWalletDisplayShowsItsOwnWalletAndFollowsOnlyItsChanges) {
    StartWith(CURRENCY::COINS, 20);
    // The display was set for PREMIUM in the scene: the wallet's currency reaches it before it starts.
    Display display = MakeWalletDisplay(CURRENCY::COINS);
    EXPECT_EQ(display.look->Currency, CURRENCY::COINS);
    EXPECT_EQ(display.amount->GetColor(), kCoinsColor);
    EXPECT_EQ(display.logo->GetSprite(), coinsLogo);
    EXPECT_EQ(display.amount->GetText(), "20");
    EXPECT_EQ(display.name->GetText(), "COINS");

    // The wallet now holds 33 while the text still says 20. If the display reacted to the SOFT or
    // PREMIUM event below, it would read its wallet again and show 33.
    StartWith(CURRENCY::COINS, 33); // no event
    ASSERT_TRUE(MoneyController::MockEarning(CURRENCY::SOFT, 5).IsResolved());
    Vorbex::Services::DevTools::Event::EventDispatcher::Trigger("PREMIUMWalletChanged");
    EXPECT_EQ(display.amount->GetText(), "20");

    // 33 + 7 = 40: the display reads the balance from the wallet. Adding the movement to the shown
    // text would give 27.
    ASSERT_TRUE(MoneyController::Earn(CURRENCY::COINS, 7, TransactionSource::NONE).IsResolved());
    EXPECT_EQ(display.amount->GetText(), "40");

    // Destroyed, it no longer listens.
    Engine::Object::DestroyImmediate(display.object);
    // The balance becomes 41, but the text, which outlives the display, keeps its last value.
    ASSERT_TRUE(MoneyController::Earn(CURRENCY::COINS, 1, TransactionSource::NONE).IsResolved());
    EXPECT_EQ(display.amount->GetText(), "40");
}

TEST_F(MoneyComponentsTest, AWalletDisplayOfACurrencyWithoutAWalletLogsTheError) {
    // Enabled before the display is made, because the message is an info line written while the
    // component starts.
    EnableInfoLines(LogSource::Dovix);
    Display display = MakeWalletDisplay(CURRENCY::IAP);
    EXPECT_EQ(display.amount->GetText(), "");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "The given key 'IAP' was not present in the dictionary."));
}

// A positive number is earned and a negative one is paid as its opposite: from 20, "-5" sends 5 to
// the pay route and leaves 15. "-2147483648" fits 32 bits but its opposite does not, so it fails
// as an overflow just like the numbers that are too long. Spaces around the number and a leading
// plus are accepted; fractions, trailing letters, a double sign and empty text are format errors.
TEST_F(MoneyComponentsTest, TheModifierEarnsOrPaysWhatIsTyped) {
    const std::string overflow = "Value was either too large or too small for the target type.";
    const std::string format = "Input string was not in a correct format.";
    const struct {
        const char* typed;
        std::int32_t balance;
        std::size_t events;
        // Empty when no request may go out, as for a refused payment, a zero or unreadable text.
        std::optional<std::string> route;
        std::string sentAmount;
        // Covers error lines only. The refused "-50" has none, because lack of money is not logged
        // as an error.
        std::optional<std::string> error;
    } cases[] = {
        {"30", 50, 1, "/money_transaction/earn", "30", std::nullopt},
        {"-5", 15, 1, "/money_transaction/pay", "5", std::nullopt},
        {" +7 ", 27, 1, "/money_transaction/earn", "7", std::nullopt},
        {"-50", 20, 0, std::nullopt, "", std::nullopt}, // refused: not enough
        {"0", 20, 0, std::nullopt, "", std::nullopt},
        {"-2147483648", 20, 0, std::nullopt, "", overflow},
        {"2147483648", 20, 0, std::nullopt, "", overflow},
        {"99999999999999999999", 20, 0, std::nullopt, "", overflow},
        {"12abc", 20, 0, std::nullopt, "", format},
        {"1.5", 20, 0, std::nullopt, "", format},
        {"", 20, 0, std::nullopt, "", format},
        {"+-3", 20, 0, std::nullopt, "", format},
    };
    StartWith(CURRENCY::COINS, 20);
    Display display = MakeWalletDisplay(CURRENCY::COINS);
    Modifier modifier = MakeModifier(CURRENCY::COINS);
    EXPECT_EQ(modifier.name->GetText(), "COINS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts the balance back to 20 before the recorder, the call count and the log are
        // prepared, so that the event of this reset is not counted as the row's own.
        ASSERT_TRUE(MoneyController::SetWalletBalance(CURRENCY::COINS, 20).IsResolved());
        ASSERT_EQ(display.amount->GetText(), "20");
        const auto events = RecordWalletEvents();
        // The loader keeps its calls from one row to the next, so only the growth is compared.
        const std::size_t callsBefore = loader->Calls().size();
        log->Clear();

        modifier.input->SetText(c.typed);
        // The press must be accepted even for unreadable text: the failure shows up in the log,
        // not in the button.
        ASSERT_TRUE(modifier.button->Press());
        Frame();

        EXPECT_EQ(Balance(CURRENCY::COINS), c.balance);
        EXPECT_EQ(display.amount->GetText(), std::to_string(c.balance));
        EXPECT_EQ(events->seen.size(), c.events);
        ASSERT_EQ(loader->Calls().size(), callsBefore + (c.route ? 1 : 0));
        if (c.route) {
            EXPECT_EQ(loader->Calls().back().call.route, *c.route);
            EXPECT_EQ(loader->Calls().back().Field("amount"), c.sentAmount);
        }
        if (c.error) {
            EXPECT_TRUE(log->HasLine(Engine::LogType::Error, *c.error));
        } else {
            EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
        }
    }
}

// For IAP the setup stops before the name is written and before the button gets a listener, so a
// press could not reach any wallet.
TEST_F(MoneyComponentsTest, AModifierOfIAPIsNotSetUpAndOneWithoutInputDoesNothing) {
    EnableInfoLines(LogSource::Dovix);
    StartWith(CURRENCY::COINS, 20);
    Modifier store = MakeModifier(CURRENCY::IAP);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "Wallet modifiers cannot be setup for IAP"));
    EXPECT_EQ(store.name->GetText(), "");
    EXPECT_EQ(store.button->OnClick().ListenerCount(), 0u);

    Modifier coins = MakeModifier(CURRENCY::COINS);
    // Removed after the start, so the button still has its listener and the press really runs the
    // handler without a field to read.
    coins.component->InputField = nullptr;
    ASSERT_TRUE(coins.button->Press());
    EXPECT_EQ(Balance(CURRENCY::COINS), 20);
    EXPECT_TRUE(loader->Calls().empty());
}

} // namespace
