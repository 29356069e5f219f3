/*
 * Checks a set of small scene components by building a game object in code, setting the
 * component's fields, letting it wake or start, and reading the result back from the engine
 * widgets beside it. Components that do their work on waking are created on an inactive object,
 * which is switched on only after everything they read is in place. Those that work in their start
 * or update get a simulated frame instead. Screen size, density, time scale and the opened links
 * are engine-wide state that the tests set or read directly.
 */
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Application.h"
#include "engine/settings/Screen.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/AdaptDpiDragThreshold.h"
#include "foundation/ui/AdjustGridLayoutCellSize.h"
#include "foundation/ui/CameraResizer.h"
#include "foundation/ui/Disabler.h"
#include "foundation/ui/GoToSceneComponent.h"
#include "foundation/ui/PlexaEvents.h"
#include "foundation/ui/ProgressBarComponent.h"
#include "foundation/ui/ToggleButton.h"
#include "foundation/ui/UIRotator.h"
#include "foundation/ui/URLLinkBehaviour.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;

// Supplies the frame stepping and the two builders the tests share. `Sleeping` hands the object
// back through its reference argument, because the caller still has to add sibling components and
// then activate it.
class SmallBehaviours : public FoundationTests::FrameFixture {
protected:
    // An inactive object, so that fields can be set before the component wakes.
    template <class T>
    static Ref<T> Sleeping(const std::string& name, Ref<GameObject>& object) {
        object = GameObject::Create(name);
        // Must come before the component is added: on an active object it would wake at once, with
        // its fields still at their defaults.
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    static std::shared_ptr<Engine::Sprite> MakeSprite() {
        // Each call makes a new sprite, so comparing pointers tells the enabled picture from the
        // disabled one although both look the same.
        return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2), Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    }
};

// Fixed progress of 3 out of 10, with a ratio that agrees with the two counts, so the bar's fill
// and its text can be checked against one source.
class Counter : public Vorbex::Services::UI::Model::IProgressor {
public:
    std::int32_t Progress() const override { return 3; }
    std::int32_t Max() const override { return 10; }
    float Ratio() const override { return 0.3f; }
    bool IsComplete() const override { return false; }
};

TEST_F(SmallBehaviours, ProgressBarShowsRatioAndCount) {
    auto object = GameObject::Create("bar");
    auto bar = object->AddComponent<Vorbex::Services::UI::Plexa::ProgressBarComponent>();
    bar->Init(std::make_shared<Counter>());  // neither widget set: nothing to show
    bar->ProgressContent = object->AddComponent<Engine::Image>();
    bar->ProgressText = object->AddComponent<Engine::Text>();
    // The widgets were assigned after the first call, so progress is handed over again to fill
    // them.
    bar->Init(std::make_shared<Counter>());
    EXPECT_FLOAT_EQ(bar->ProgressContent->FillAmount(), 0.3f);
    EXPECT_EQ(bar->ProgressText->GetText(), "3 / 10");
}

TEST_F(SmallBehaviours, ToggleRaisesOnlyWhenSwitched) {
    auto object = GameObject::Create("toggle");
    auto toggle = object->AddComponent<ToggleButton>();
    toggle->Image = object->AddComponent<Engine::Image>();
    toggle->Label = object->AddComponent<Engine::Text>();
    toggle->EnabledTexture = MakeSprite();
    toggle->DisabledTexture = MakeSprite();
    toggle->IsEnabled = true;
    toggle->Text = "Ads";
    Frame();  // Start
    EXPECT_EQ(toggle->Image->GetSprite(), toggle->EnabledTexture);
    EXPECT_EQ(toggle->Label->GetText(), "Ads");

    std::vector<bool> raised;
    const auto token = toggle->OnChangedValue.Subscribe([&](bool value) { raised.push_back(value); });
    // Setting the status changes the picture but stays silent; only a switch raises the event,
    // with the new value. From false, two switches therefore record true and then false.
    toggle->SetStatus(false);
    EXPECT_EQ(toggle->Image->GetSprite(), toggle->DisabledTexture);
    EXPECT_TRUE(raised.empty());
    toggle->SwitchStatus();
    toggle->SwitchStatus();
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    toggle->OnChangedValue.Unsubscribe(token);
    // This third switch happens after the listener is removed, so the list stays at two entries.
    toggle->SwitchStatus();
    EXPECT_EQ(raised.size(), 2u);
    // After the start a new text reaches the label directly, without waiting for a frame.
    toggle->SetText("Analytics");
    EXPECT_EQ(toggle->Label->GetText(), "Analytics");
}

TEST_F(SmallBehaviours, UrlLinkShowsAndOpensItsLink) {
    auto object = GameObject::Create("link");
    auto link = object->AddComponent<URLLinkBehaviour>();
    link->Label = object->AddComponent<Engine::Text>();
    link->url = "https://example.org/privacy";
    Frame();
    EXPECT_EQ(link->Label->GetText(), "https://example.org/privacy");
    // Only the shown text changes; the link that is opened stays the one in `url`.
    link->SetText("Privacy policy");
    link->GoToUrl();
    EXPECT_EQ(link->Label->GetText(), "Privacy policy");
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST_F(SmallBehaviours, GoToSceneLoadsItsTargetOnClick) {
    Engine::SceneManager::RegisterScene("Shop", [](Engine::Scene&) { GameObject::Create("ShopRoot"); });
    auto object = GameObject::Create("nav");
    auto nav = object->AddComponent<Vorbex::Services::DevTools::SceneNavigation::Plexa::GoToSceneComponent>();
    nav->TargetSceneName = "Shop";
    Frame();  // Start adds the button
    auto button = object->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u);
    button->Press();
    // The load takes effect in the frame after the click. One scene in the count shows that the
    // target replaced the old scene rather than being added to it.
    Frame();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Shop");
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 1);
}

// One layout to try: which count is fixed (to 2 in each case), whether both axes must fit, how
// many cells there are, and the cell size expected once the component wakes.
struct GridCase {
    Engine::GridLayoutGroup::Constraint constraint;
    bool bothAxes;
    int children;
    Engine::Vector2 expected;
};

TEST_F(SmallBehaviours, GridCellsFillTheLayout) {
    using C = Engine::GridLayoutGroup::Constraint;
    // A 210 × 330 grid, spacing 10 × 15, cells of 50 × 25 (2:1) to begin with.
    const GridCase cases[] = {
        // 5 children in 2 columns: 2 × 3 cells; width allows 100, height (330 − 30) / 3 = 100 → 2:1 gives 100 × 50.
        {C::FixedColumnCount, true, 5, {100.0f, 50.0f}},
        // 4 children in 2 rows: 2 × 2 cells: free (200, 315), per cell (100, 157.5): width decides.
        {C::FixedRowCount, true, 4, {100.0f, 50.0f}},
        {C::FixedColumnCount, false, 5, {100.0f, 50.0f}},
        // One axis, 2 rows: height (330 − 15) / 2 = 157.5, width 315.
        {C::FixedRowCount, false, 1, {315.0f, 157.5f}},
        {C::Flexible, true, 5, {50.0f, 25.0f}},
    };
    for (const auto& c : cases) {
        Ref<GameObject> object;
        auto adjust = Sleeping<Vorbex::Tools::UI::AdjustGridLayoutCellSize>("grid", object);
        auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({210.0f, 330.0f});
        auto grid = object->AddComponent<Engine::GridLayoutGroup>();
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(2);
        grid->SetSpacing({10.0f, 15.0f});
        grid->SetCellSize({50.0f, 25.0f});
        // The cells have to exist before activation, because with both axes on their number
        // decides how many rows or columns must fit: 5 children in 2 columns need 3 rows.
        for (int i = 0; i < c.children; ++i) GameObject::Create("cell")->GetTransform()->SetParent(object->GetTransform());
        adjust->adjustBothAxis = c.bothAxes;
        object->SetActive(true);  // OnEnable
        EXPECT_EQ(grid->CellSize(), c.expected) << static_cast<int>(c.constraint) << " " << c.bothAxes;
        // A flexible grid has no fixed count to divide by, so its cell size stays as it was and
        // the two fields are not checked.
        if (c.constraint != C::Flexible) {
            EXPECT_EQ(adjust->layoutRect, rect);
            EXPECT_EQ(adjust->maxConstraintCount, 2);
        }
    }
}

TEST_F(SmallBehaviours, CameraWidensOnNarrowerScreensOnly) {
    const struct {
        int width;
        int height;
        float size;
    } cases[] = {{900, 1600, 5.0f}, {1080, 1920, 5.0f}, {900, 2000, 5.0f * (9.0f / 16.0f) / (900.0f / 2000.0f)},
                 {1200, 1600, 5.0f}};
    // The reference ratio is 9 / 16 = 0.5625. At 900 × 2000 the ratio is 0.45, so the size grows
    // to 5 × 0.5625 / 0.45 = 6.25, which keeps the visible width. At 1200 × 1600 the ratio is
    // 0.75, wider than the reference, and the size stays 5.
    for (const auto& c : cases) {
        Engine::Screen::SetWidth(c.width);
        Engine::Screen::SetHeight(c.height);
        Ref<GameObject> object;
        auto resizer = Sleeping<Vorbex::Tools::Plexa::CameraResizer>("camera", object);
        resizer->cam = object->AddComponent<Engine::Camera>();
        resizer->Ratio = {9.0f, 16.0f};
        object->SetActive(true);
        EXPECT_FLOAT_EQ(resizer->cam->OrthographicSize(), c.size) << c.width << "x" << c.height;
    }
}

TEST_F(SmallBehaviours, DragThresholdFollowsTheScreenDensity) {
    Engine::Screen::SetDpi(400.0f);
    Ref<GameObject> object;
    Sleeping<Vorbex::Tools::Class::AdaptDpiDragThreshold>("events", object);
    auto events = object->AddComponent<Engine::EventSystem>();
    object->SetActive(true);
    // The threshold is 0.08 pixels per dpi: 400 × 0.08 = 32. The second call works from the
    // density it is given, not from the previous threshold, and drops the fraction.
    EXPECT_EQ(events->PixelDragThreshold(), 32);
    object->GetComponent<Vorbex::Tools::Class::AdaptDpiDragThreshold>()->UpdatePixelDrag(130.0f);
    EXPECT_EQ(events->PixelDragThreshold(), 10);  // 10.4
}

TEST_F(SmallBehaviours, DisablerRemovesObjectsNotShownOnAndroid) {
    Ref<GameObject> hidden;
    // Only the iOS flag is set on this object, so it counts as not shown on Android.
    Sleeping<Vorbex::Tools::Plexa::Disabler>("iosOnly", hidden)->showOnIOS = true;
    Ref<GameObject> shown;
    Sleeping<Vorbex::Tools::Plexa::Disabler>("android", shown)->showOnAndroid = true;
    hidden->SetActive(true);
    shown->SetActive(true);
    Frame();
    // A handle compares equal to null once its object has been destroyed.
    EXPECT_EQ(hidden, nullptr);
    EXPECT_NE(shown, nullptr);
}

TEST_F(SmallBehaviours, RotatorTurnsWithScaledTime) {
    auto rotator = GameObject::Create("spinner")->AddComponent<Vorbex::Tools::UI::UIRotator>();
    Frame();  // 0.25 s at 180 degrees per second
    EXPECT_NEAR(rotator->GetTransform()->EulerAngles().z, 45.0f, 1e-3f);
    Engine::Time::SetTimeScale(0.0f);
    // With the time scale at zero the frame still runs but adds no angle.
    Frame();
    EXPECT_NEAR(rotator->GetTransform()->EulerAngles().z, 45.0f, 1e-3f);
}

TEST(PlexaEvents, CarryTheirPayload) {
    Dovix::Tools::Extensions::PlexaListIntEvent event;
    std::vector<std::int32_t> got;
    event.AddListener([&](std::vector<std::int32_t> values) { got = std::move(values); });
    // Listeners run inside the call, so the result can be read right after it.
    event.Invoke({1, 2, 3});
    EXPECT_EQ(got, (std::vector<std::int32_t>{1, 2, 3}));
}

} // namespace
