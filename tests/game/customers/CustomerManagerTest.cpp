/*
 * Checks a customer's visit from the announcement to the walk out. The fixture builds a manager
 * with anchors on the x axis, so a figure's progress can be read from one number, and fills its
 * customer lists, widgets and translations. Tests start a visit with Show or ShowAndWait, step
 * frames of a tenth of a second, and end it with FinalizeOrder or by showing the next customer.
 * The index of the announced VIP customer lives in the save and links one visit to the next. A
 * last test reads the shipped data in place of the fixture's.
 */
#include "game/customers/CustomerManager.h"

#include "engine/scene/Templates.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace GameTests {
namespace {

using Tirvane::Customers::CustomerData;
using Tirvane::Customers::CustomerManager;
using Tirvane::Utils::NamedSprite;
using Tirvane::Utils::NamedSprites;

constexpr auto kFigure = "Customers/Figure";

// A VIP customer carries a fixed name, which also serves as the key of its translation, while a
// regular one is left without a name because the manager draws one at each visit. Both kinds share
// one figure template.
std::shared_ptr<CustomerData> Customer(const std::string& name, CustomerData::Gender gender, bool vip) {
    auto data = std::make_shared<CustomerData>();
    data->gender = gender;
    data->overrideName = vip;
    data->sprite = NamedSprite("portrait " + name);
    data->customerTemplate = kFigure;
    if (vip) {
        data->originalCustomerName = name;
        data->originalCustomerTitle = "title " + name;
    } else {
        data->customerTitle = "title " + name;
    }
    return data;
}

// A workshop scene's customer manager: anchors along x (from 0, shop 10, sell 12, out 30), a figure template with
// an animator in a child, two regular customers, three VIP customers per language, the bubble's widgets, and the
// VIP names translated in English and Chinese.
class CustomerManagerTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        // The animator sits on a child and not on the figure itself, so code that looks for it has
        // to search the children, as Walking does.
        Engine::Templates::Register(kFigure, [](Engine::GameObject& object) {
            auto body = Engine::GameObject::Create("Body");
            body->GetTransform()->SetParent(object.GetTransform(), false);
            body->AddComponent<Engine::Animator>();
        });
        std::string terms = "[";
        for (const auto* vip : {"A", "B", "C", "X", "Y", "Z"})
            terms += std::string(R"({"term": "VIP name/)") + vip + R"(", "language": "English", "text": "Sir )" + vip +
                     R"("}, {"term": "VIP name/)" + vip + R"(", "language": "Chinese", "text": "Lord )" + vip + R"("},)";
        // Each entry was written with a comma after it; the last one is dropped before the closing
        // bracket so that the text stays valid JSON.
        terms.pop_back();
        Engine::Resources::Put(Platform::Localisation::Localisation::kResourcePath, terms + "]");

        book = Engine::GameObject::Create("Book")->AddComponent<Tirvane::Ringbook::RingbookManager>();
        book->_gemSprites.assign(7, {NamedSprites(Labels("gem", 13))});
        book->_ringSprites.assign(8, {NamedSprites(Labels("jewel", 4))});

        auto object = Engine::GameObject::Create("Customers");
        manager = object->AddComponent<CustomerManager>();
        manager->_ringbookManager = book;
        manager->_customerAnchorFrom = Anchor("From", 0.0f);
        manager->_customerAnchorShop = Anchor("Shop", 10.0f);
        manager->_customerSellAnchor = Anchor("Sell", 12.0f);
        manager->_customerAnchorOutOfShop = Anchor("Out", 30.0f);
        // With frames of 0.1 s a walk takes about ten frames and the rays wait about five, which
        // is what the frame counts in the tests are chosen around.
        manager->_lerpDuration = 1.0f;
        manager->_delayToShowRays = 0.5f;
        manager->_customerDatas = {Customer("man", CustomerData::Gender::MAN, false),
                                   Customer("woman", CustomerData::Gender::WOMAN, false)};
        manager->_vipDatas = {Customer("A", CustomerData::Gender::MAN, true), Customer("B", CustomerData::Gender::WOMAN, true),
                              Customer("C", CustomerData::Gender::MAN, true)};
        manager->_chineseVipDatas = {Customer("X", CustomerData::Gender::MAN, true),
                                     Customer("Y", CustomerData::Gender::WOMAN, true),
                                     Customer("Z", CustomerData::Gender::MAN, true)};
        manager->_menNames->names = {"Adam", "Bob", "Carl", "Dan"};
        manager->_womenNames->names = {"Eve", "Fay", "Gwen", "Hope"};
        manager->_lightRayAnimator = object->AddComponent<Engine::Animator>();
        manager->_orderBubble = Engine::GameObject::Create("Bubble")->AddComponent<Engine::Animator>();
        auto orderObject = Engine::GameObject::Create("Request");
        orderObject->AddComponent<Engine::Text>();
        manager->_orderField = orderObject->AddComponent<Platform::Localisation::LocalisedText>();
        manager->_priceField = Text("Price");
        manager->_customerNameFields = {Text("Name")};
        manager->_customerTitleFields = {Text("Title")};
        manager->_customerPortraits = {Image("Portrait")};
        manager->_incomingVipPortraits = {Image("Next portrait")};
        manager->_incomingVipNames = {Text("Next name")};
        manager->_jewelTypeHolders = {Engine::GameObject::Create("Ring part"), Engine::GameObject::Create("Necklace part")};
        manager->_finalRingRocks = {Image("Gem")};
        manager->_finalRingRings = {Image("Jewel")};
    }
    void TearDown() override {
        // Templates are registered through a static call and not on an object of the scene, so the
        // one added in SetUp is removed here before the base fixture is torn down.
        Engine::Templates::ResetForTests();
        WorkshopFixture::TearDown();
    }

    static Engine::Ref<Engine::Transform> Anchor(const std::string& name, float x) {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        return Engine::Ref<Engine::Transform>(object->GetTransform());
    }
    static Engine::Ref<Engine::Text> Text(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Text>();
    }
    static Engine::Ref<Engine::Image> Image(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    }

    static CustomerManager::AvailableRingInfo Order(std::int32_t shape) {
        CustomerManager::AvailableRingInfo order;
        order.rockMaterial = Tirvane::RockGenerator::RockMaterial::RUBY;
        order.gemType = Tirvane::RockGenerator::GemType::OVAL;
        order.ringShape = shape;
        order.ringMaterial = 2;
        // The jewel type is derived from the shape, so the two cannot disagree. In these tests
        // shape 1 gives a ring order and shape 5 a necklace order.
        order.jewelType = Tirvane::RingGenerator::GetJewelTypeByShapeIndex(shape);
        return order;
    }

    // The routine runs up to its first wait as soon as it is started, so a test can read the new
    // figure, the texts and the triggers right after this call, before it steps a frame.
    Engine::Coroutine Show(bool vip, std::int32_t price = 100, std::int32_t shape = 1) {
        return manager->StartCoroutine(manager->ShowCustomer(Order(shape), vip, price));
    }
    void ShowAndWait(bool vip) {
        const auto routine = Show(vip);
        // Forty frames are 4 s, well over the longest visit here: 1.2 s of banner and 1 s of
        // walking for a VIP customer. The limit turns a routine that never ends into a failure
        // instead of an endless loop.
        for (int i = 0; i < 40 && routine.IsRunning(); ++i) Frame();
        ASSERT_FALSE(routine.IsRunning());
    }

    static float X(const Engine::Ref<Engine::GameObject>& figure) { return figure->GetTransform()->Position().x; }
    static bool Walking(const Engine::Ref<Engine::GameObject>& figure) {
        return figure->GetComponentInChildren<Engine::Animator>()->GetBool("walk");
    }
    // Filters the animator's record of calls down to the triggers, in the order they were set.
    // Bools such as "is_vip" are left out and are checked through GetBool.
    static std::vector<std::string> Triggers(const Engine::Animator& animator) {
        std::vector<std::string> names;
        for (const auto& call : animator.Calls())
            if (call.kind == Engine::AnimatorCall::Kind::SetTrigger) names.push_back(call.name);
        return names;
    }

    Engine::Ref<Tirvane::Ringbook::RingbookManager> book;
    Engine::Ref<CustomerManager> manager;
};

TEST_F(CustomerManagerTest, FirstRunChoosesTheVipCustomerBeforeAnyVipOrder) {
    EXPECT_FALSE(DataSave::Exist("CURRENT_VIP_INDEX"));
    // With nothing saved the index reads as -1, which marks that no VIP customer has been chosen;
    // the first frame makes the choice and saves it.
    EXPECT_EQ(CustomerManager::CurrentVipIndex(), -1);
    Frame();
    const auto index = DataSave::Get<std::int32_t>("CURRENT_VIP_INDEX");
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    const auto& vip = *manager->_vipDatas[static_cast<std::size_t>(index)];
    EXPECT_EQ(manager->_incomingVipPortraits[0]->GetSprite(), vip.sprite);
    EXPECT_EQ(manager->_incomingVipNames[0]->GetText(), "Sir " + vip.originalCustomerName);

    // A later run keeps the announced customer.
    CustomerManager::SetCurrentVipIndex(2);
    // Setting up the portraits draws an index only when none is saved; here it has to show
    // customer 2 and leave the save alone.
    manager->SetupIncomingPortraits();
    EXPECT_EQ(CustomerManager::CurrentVipIndex(), 2);
    EXPECT_EQ(manager->_incomingVipNames[0]->GetText(), "Sir C");
}

TEST_F(CustomerManagerTest, VipSaleDrawsADifferentVipCustomerWhenThereAreSeveral) {
    Frame();
    // With three customers, an even draw that could repeat the last one would pass all thirty
    // sales with a chance of (2/3)^30, about 5 in a million, so the loop is long enough to tell
    // the two apart.
    for (int sale = 0; sale < 30; ++sale) {
        const auto served = CustomerManager::CurrentVipIndex();
        ShowAndWait(true);
        EXPECT_EQ(manager->CurrentCustomer, manager->_vipDatas[static_cast<std::size_t>(served)]);
        manager->FinalizeOrder();
        EXPECT_NE(CustomerManager::CurrentVipIndex(), served) << sale;
        // The announcement must follow the new index at once, as part of FinalizeOrder, with no
        // frame in between.
        EXPECT_EQ(manager->_incomingVipNames[0]->GetText(),
                  "Sir " + manager->_vipDatas[static_cast<std::size_t>(CustomerManager::CurrentVipIndex())]
                               ->originalCustomerName);
    }
    // A regular sale keeps the announced VIP customer.
    const auto announced = CustomerManager::CurrentVipIndex();
    ShowAndWait(false);
    manager->FinalizeOrder();
    EXPECT_EQ(CustomerManager::CurrentVipIndex(), announced);
}

TEST_F(CustomerManagerTest, TheOnlyVipCustomerIsKept) {
    // The list is cut before the first frame, because that frame draws and saves an index; cut
    // later, the saved index could be 1 or 2 and point past the end.
    manager->_vipDatas.resize(1);
    Frame();
    EXPECT_EQ(CustomerManager::CurrentVipIndex(), 0);
    ShowAndWait(true);
    // No other index exists here, so the redraw has to settle for the same customer and must not
    // go on looking for a different one.
    manager->FinalizeOrder();
    EXPECT_EQ(CustomerManager::CurrentVipIndex(), 0);
}

TEST_F(CustomerManagerTest, VipCustomerShowsTheBannerNameAndTitleThenWalksIn) {
    // Saved before the first frame, which then keeps this index instead of drawing one, so the
    // test knows that customer B comes.
    CustomerManager::SetCurrentVipIndex(1);
    Frame();
    const auto routine = Show(true, 4321, 5);
    const auto figure = manager->_lastCustomer;
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetTransform()->Parent(), manager->_customerAnchorFrom.Get());
    EXPECT_EQ(manager->CurrentCustomer, manager->_vipDatas[1]);
    EXPECT_EQ(manager->_customerNameFields[0]->GetText(), "Sir B");
    EXPECT_EQ(manager->_customerTitleFields[0]->GetText(), "title B");
    EXPECT_EQ(manager->_customerPortraits[0]->GetSprite(), manager->_vipDatas[1]->sprite);
    EXPECT_EQ(manager->_priceField->GetText(), "4321");
    EXPECT_EQ(Triggers(*manager->_lightRayAnimator), std::vector<std::string>{"show"});
    EXPECT_TRUE(manager->_lightRayAnimator->GetBool("is_vip"));
    // Asserted and not just expected, since the next line takes the last element, which an empty
    // list does not have.
    ASSERT_FALSE(manager->_orderBubble->Calls().empty());
    EXPECT_EQ(manager->_orderBubble->Calls().back().name, "BannerVIP");
    // A necklace order: its bubble part and the book's pictures of the gem and the jewel.
    EXPECT_FALSE(manager->_jewelTypeHolders[0]->ActiveSelf());
    EXPECT_TRUE(manager->_jewelTypeHolders[1]->ActiveSelf());
    EXPECT_EQ(manager->_finalRingRocks[0]->GetSprite(),
              book->GetGemSprite(Tirvane::RockGenerator::GemType::OVAL, Tirvane::RockGenerator::RockMaterial::RUBY));
    EXPECT_EQ(manager->_finalRingRings[0]->GetSprite(), book->GetRingSprite(5, 2));

    // The banner holds the figure for 1.2 s, then it walks in over the lerp duration.
    Frames(11);
    // Eleven frames make 1.1 s, just short of the banner's 1.2 s, so the figure still stands at
    // the start anchor.
    EXPECT_EQ(X(figure), 0.0f);
    EXPECT_FALSE(Walking(figure));
    // At 1.4 s the walk is under way, and the figure is turned by 90 degrees to face along x.
    // Twelve more frames bring the time to 2.6 s, past the 2.2 s that banner and walk take
    // together, so by then it has arrived and turned back to 0.
    Frames(3);
    EXPECT_TRUE(Walking(figure));
    EXPECT_GT(X(figure), 0.0f);
    EXPECT_LT(X(figure), 10.0f);
    EXPECT_NEAR(figure->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    Frames(12);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FLOAT_EQ(X(figure), 10.0f);
    EXPECT_FALSE(Walking(figure));
    EXPECT_NEAR(figure->GetTransform()->LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(CustomerManagerTest, RegularCustomerGetsANewFirstNameAtEveryVisit) {
    Frame();
    // Only the man is left, so every name in the loop has to come from the men's list and the
    // title is known as well.
    manager->_customerDatas.resize(1);
    std::set<std::string> names;
    for (int visit = 0; visit < 20; ++visit) {
        // A name left over from an earlier visit; it is in neither list, so a visit that kept it
        // would fail the search below.
        manager->_customerDatas[0]->customerName = "stale";
        ShowAndWait(false);
        const auto& name = manager->CurrentCustomer->customerName;
        EXPECT_NE(std::find(manager->_menNames->names.begin(), manager->_menNames->names.end(), name),
                  manager->_menNames->names.end())
            << name;
        EXPECT_EQ(manager->_customerNameFields[0]->GetText(), name);
        EXPECT_EQ(manager->_customerTitleFields[0]->GetText(), "title man");
        EXPECT_FALSE(manager->_lightRayAnimator->GetBool("is_vip"));
        names.insert(name);
        manager->FinalizeOrder();
    }
    // Names may repeat from one visit to the next, so the test asks only that twenty visits do not
    // all give the same one.
    EXPECT_GT(names.size(), 1u);

    auto woman = manager->_customerDatas[0];
    // The same customer with the other gender: the list is picked from the gender at the time of
    // the call.
    woman->gender = CustomerData::Gender::WOMAN;
    manager->SetName(*woman);
    EXPECT_NE(std::find(manager->_womenNames->names.begin(), manager->_womenNames->names.end(), woman->customerName),
              manager->_womenNames->names.end());
}

TEST_F(CustomerManagerTest, RequestTermCoversTheSixteenSentences) {
    Frame();
    ASSERT_EQ(manager->_orders.size(), 16u);
    std::set<std::string> terms;
    // With an even draw, 400 rounds miss one of the sixteen terms with a chance of about 16 ×
    // (15/16)^400, or 1 in ten thousand million, so the comparison with the full set does not
    // depend on luck.
    for (int i = 0; i < 400; ++i) {
        // SetupUi is called without ShowCustomer, which would otherwise have picked the customer,
        // so the test sets one itself.
        manager->CurrentCustomer = manager->_customerDatas[0];
        manager->SetupUi(Order(1), 7);
        terms.insert(manager->_orderField->Term());
    }
    std::set<std::string> expected;
    for (int n = 0; n < 16; ++n) expected.insert("Customer request/" + std::to_string(n));
    EXPECT_EQ(terms, expected);
    // A ring order shows the ring part.
    EXPECT_TRUE(manager->_jewelTypeHolders[0]->ActiveSelf());
    EXPECT_FALSE(manager->_jewelTypeHolders[1]->ActiveSelf());
}

TEST_F(CustomerManagerTest, ChineseTakesTheSecondVipListWithTheSavedIndex) {
    // Index 2 is C in the first list and Z in the second. The save holds only the number, so a
    // change of language changes the person but not the place in the list.
    CustomerManager::SetCurrentVipIndex(2);
    Frame();
    EXPECT_EQ(manager->_incomingVipNames[0]->GetText(), "Sir C");
    ASSERT_TRUE(Platform::Localisation::Localisation::SetCurrentLanguage("Chinese"));
    // The addresses are compared: the getter hands out the manager's own list and not a copy of
    // it.
    EXPECT_EQ(&manager->GetVipDatas(), &manager->_chineseVipDatas);
    manager->SetupIncomingPortraits();
    EXPECT_EQ(manager->_incomingVipNames[0]->GetText(), "Lord Z");
    EXPECT_EQ(manager->_incomingVipPortraits[0]->GetSprite(), manager->_chineseVipDatas[2]->sprite);
    ShowAndWait(true);
    EXPECT_EQ(manager->CurrentCustomer, manager->_chineseVipDatas[2]);
    EXPECT_EQ(manager->_customerNameFields[0]->GetText(), "Lord Z");
}

TEST_F(CustomerManagerTest, DeclinedVipWalksOutFromTheSellAnchorWhileTheRegularWalksIn) {
    Frame();
    ShowAndWait(true);
    const auto vip = manager->_lastCustomer;
    ASSERT_FLOAT_EQ(X(vip), 10.0f);

    // Showing the next customer without a call to FinalizeOrder is what declining means here; the
    // old figure has to be sent off by ShowCustomer itself.
    const auto routine = Show(false);
    const auto regular = manager->_lastCustomer;
    ASSERT_NE(regular, vip);
    EXPECT_TRUE(manager->_showingCustomer);
    // No banner: both walk in the same frames, the VIP figure from the sell anchor out (a tenth of the way at
    // once, the frame time of the frame it starts in).
    EXPECT_NEAR(X(vip), 12.0f + 18.0f * 0.1f, 1e-4f);
    EXPECT_TRUE(Walking(vip));
    // Five more frames put both walks at 0.6 of the way: the VIP figure near 12 + 18 × 0.6 = 22.8
    // and the regular one near 6.
    Frames(5);
    EXPECT_GT(X(vip), 12.0f);
    EXPECT_LT(X(vip), 30.0f);
    EXPECT_GT(X(regular), 0.0f);
    EXPECT_LT(X(regular), 10.0f);
    Frames(7);
    EXPECT_FALSE(routine.IsRunning());
    // The handle turns empty when its figure is destroyed, so this shows that the figure is
    // removed at the end of its walk and not just left at the out anchor.
    EXPECT_FALSE(vip);
    EXPECT_FLOAT_EQ(X(regular), 10.0f);
    EXPECT_FALSE(manager->CurrentCustomer->overrideName);
}

TEST_F(CustomerManagerTest, SoldCustomerLeavesFromTheSellAnchor) {
    Frame();
    ShowAndWait(false);
    const auto figure = manager->_lastCustomer;
    // The figure stands at 10 after its walk in. It is put at 12 before the order is finalized, so
    // the walk out starts from there.
    manager->PutAtSellPosition();
    EXPECT_FLOAT_EQ(X(figure), 12.0f);
    manager->FinalizeOrder();
    EXPECT_FALSE(manager->_showingCustomer);
    Frames(5);
    // The walk takes its first tenth in the call to FinalizeOrder, so five frames later it stands
    // at 0.6 of the way, at 22.8. Seven more frames carry it past the end, where the figure is
    // destroyed.
    EXPECT_NEAR(X(figure), 12.0f + 18.0f * 0.6f, 1e-3f);
    Frames(7);
    EXPECT_FALSE(figure);
}

TEST_F(CustomerManagerTest, RaysHideAtOnceAndShowAfterTheDelay) {
    Frame();
    // ToggleRays takes "is_vip" from this field. No visit is run here, so the test sets it by
    // hand.
    manager->_currentIsVip = true;
    manager->ToggleRays(false);
    EXPECT_EQ(Triggers(*manager->_lightRayAnimator), std::vector<std::string>{"hide"});
    manager->ToggleRays(true);
    // After 0.4 s the 0.5 s delay is still running and "hide" is the only trigger; two more frames
    // take it to 0.6 s, and "show" follows.
    Frames(4);
    EXPECT_EQ(Triggers(*manager->_lightRayAnimator).size(), 1u);
    Frames(2);
    EXPECT_EQ(Triggers(*manager->_lightRayAnimator), (std::vector<std::string>{"hide", "show"}));
    EXPECT_TRUE(manager->_lightRayAnimator->GetBool("is_vip"));

    // Hiding again stops a pending show.
    manager->ToggleRays(true);
    Frames(2);
    manager->ToggleRays(false);
    // The stopped show had 0.3 s left when the rays were hidden; a full second passes here without
    // it, so it was cancelled and not just put off.
    Frames(10);
    EXPECT_EQ(Triggers(*manager->_lightRayAnimator), (std::vector<std::string>{"hide", "show", "hide"}));
}

// The shipped designer data: customers of both genders with names to draw, and two VIP lists that one saved index
// can serve.
TEST_F(CustomerManagerTest, ShippedDesignerData) {
    // Drops the terms that SetUp put in place. The path has to be set before the manager is
    // created and before the terms are loaded, since both then take their data from the shipped
    // assets.
    Engine::Resources::ResetForTests();
    Engine::Settings::Set("assets-path", std::string(JEWEL_SOURCE_DIR) + "/assets");
    auto shipped = Engine::GameObject::Create("Shipped")->AddComponent<CustomerManager>();
    EXPECT_GT(shipped->_lerpDuration, 0.0f);
    EXPECT_GT(shipped->_delayToShowRays, 0.0f);
    EXPECT_FALSE(shipped->_customerDatas.empty());
    EXPECT_FALSE(shipped->_menNames->names.empty());
    EXPECT_FALSE(shipped->_womenNames->names.empty());
    ASSERT_FALSE(shipped->_vipDatas.empty());
    // The saved index is used with either list, so lists of different length would let an index
    // drawn from the longer one run past the end of the shorter.
    EXPECT_EQ(shipped->_vipDatas.size(), shipped->_chineseVipDatas.size());
    for (const auto& customer : shipped->_customerDatas) {
        EXPECT_FALSE(customer->overrideName);
        EXPECT_FALSE(customer->customerTitle.empty());
        EXPECT_NE(customer->sprite, nullptr);
    }
    // The shipped terms: the request sentences are the English texts of their terms, and every VIP has a name.
    ASSERT_TRUE(Platform::Localisation::Localisation::Load());
    for (std::size_t n = 0; n < shipped->_orders.size(); ++n)
        EXPECT_EQ(Platform::Localisation::Localisation::GetTranslation("Customer request/" + std::to_string(n)),
                  shipped->_orders[n]);
    for (const auto* list : {&shipped->_vipDatas, &shipped->_chineseVipDatas})
        for (const auto& vip : *list) {
            EXPECT_TRUE(vip->overrideName);
            EXPECT_FALSE(vip->originalCustomerTitle.empty());
            // The untranslated name is the key of its term. A translation equal to the term itself
            // is taken to mean that there is none, so the two must differ.
            const auto term = "VIP name/" + vip->originalCustomerName;
            EXPECT_NE(Platform::Localisation::Localisation::GetTranslation(term), term);
        }
}

} // namespace
} // namespace GameTests
