/*
 * Runs the scene helpers against small objects built inside each test, with time moved on by hand
 * through Frame(). Work that ends later, such as destruction, coroutines and scene loads, is
 * therefore checked once before the frame and once after it. SceneObjects covers helpers that act
 * on objects already in memory. SceneLoading registers scenes as builder functions first, so that
 * a load by name has something to run, and reads the outcome from the returned promise. Input,
 * bundle and graphics state is global, which is why the shared fixture resets it around each of
 * these tests.
 */
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HideFlags.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Screen.h"
#include "engine/texture/AssetBundle.h"
#include "engine/texture/TextAsset.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/scenetools/ASceneController.h"
#include "foundation/scenetools/AnimatorUtils.h"
#include "foundation/scenetools/AssetBundleExtensions.h"
#include "foundation/scenetools/DovixRectTrasformExtensions.h"
#include "foundation/scenetools/EventSystemExtensions.h"
#include "foundation/scenetools/SceneField.h"
#include "foundation/scenetools/SceneObjectExtensions.h"
#include "foundation/scenetools/SceneObjectUtils.h"
#include "tests/foundation/scenetools/SceneToolsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Vorbex::Tools::Extensions::AnimatorUtils;
using Vorbex::Tools::Extensions::AssetBundleExtensions;
using Vorbex::Tools::Extensions::EventSystemExtensions;
using Vorbex::Tools::Extensions::SceneObjectExtensions;
using Vorbex::Tools::Extensions::SceneObjectUtils;
using Vorbex::Tools::Plexa::ASceneController;

// Adds nothing to the fixture; the name only groups the tests.
class SceneObjects : public SceneToolsTests::SceneToolsFixture {};
// An empty behaviour, needed because a coroutine has to be started on some component.
class Host : public Engine::Behaviour {};

TEST_F(SceneObjects, DestructionChildrenAndActivity) {
    auto root = GameObject::Create("root");
    std::vector<Ref<GameObject>> made;
    // Parenting order is the expected order: GetChildren is compared with the vector element by
    // element, so a, b, c in another order would fail.
    for (const char* name : {"a", "b", "c"}) {
        made.push_back(GameObject::Create(name));
        made.back()->GetTransform()->SetParent(root->GetTransform());
    }
    EXPECT_EQ(SceneObjectExtensions::GetChildren(*root), made);

    SceneObjectExtensions::SetActiveIfNeeded(made[0], false);
    EXPECT_FALSE(made[0]->ActiveSelf());
    root->SetActive(false);
    // With the root off, made[1] is inactive in the hierarchy while its own flag is still true.
    // The check after it reads that own flag, which the parent does not change.
    SceneObjectExtensions::SetActiveIfNeeded(made[1], true);  // already active itself
    EXPECT_TRUE(made[1]->ActiveSelf());

    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(made[2]));
    Engine::Object::Destroy(made[2]);
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(made[2]));  // gone at the end of the frame
    Frame();
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(made[2]));
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(nullptr));
    // The vector still holds a reference to the destroyed object, so this passes a handle that is
    // not empty but whose object is gone. The test passes here by not failing inside the call.
    SceneObjectExtensions::SetActiveIfNeeded(made[2], false);  // nothing to do
}

TEST_F(SceneObjects, SceneObjectsAreThoseTheEditorWouldShow) {
    auto object = GameObject::Create("o");
    EXPECT_TRUE(SceneObjectExtensions::IsSceneObject(object));
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    EXPECT_FALSE(SceneObjectExtensions::IsSceneObject(object));
    object->SetHideFlags(Engine::HideFlags::NotEditable);
    EXPECT_FALSE(SceneObjectExtensions::IsSceneObject(object));
    // HideInHierarchy alone does not disqualify an object, so the helper cannot simply test for
    // flags being non-zero. HideAndDontSave and NotEditable above do disqualify it.
    object->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    EXPECT_TRUE(SceneObjectExtensions::IsSceneObject(object));
    EXPECT_FALSE(SceneObjectExtensions::IsSceneObject(nullptr));

    // A plain object has an ordinary transform, and the helper answers null for it instead of
    // failing.
    EXPECT_EQ(SceneObjectExtensions::GetRectTransform(*object), nullptr);
    auto rect = object->AddComponent<Engine::RectTransform>();
    EXPECT_EQ(SceneObjectExtensions::GetRectTransform(*object), rect);

    auto button = object->AddComponent<Engine::Button>();
    // The component added is a Button, and asking for its base type Selectable finds it. The next
    // two lines ask through a component instead of the object, which searches the object that
    // component sits on.
    EXPECT_TRUE(SceneObjectUtils::HasComponent<Engine::Selectable>(*object));
    EXPECT_TRUE(SceneObjectUtils::HasComponent<Engine::Button>(*rect));
    EXPECT_FALSE(SceneObjectUtils::HasComponent<Engine::Animator>(*button));
}

TEST_F(SceneObjects, TouchOverUiNeedsAnActiveButtonUnderThePointer) {
    auto es = GameObject::Create("events")->AddComponent<Engine::EventSystem>();
    auto plain = GameObject::Create("plain");
    auto hidden = GameObject::Create("hidden");
    hidden->AddComponent<Engine::Button>();
    hidden->SetActive(false);
    auto button = GameObject::Create("button");
    button->AddComponent<Engine::Button>();

    std::vector<Ref<GameObject>> under;
    // The lambda holds the list by reference, so assigning to it later changes what the next
    // raycast hits without installing a new raycaster.
    es->SetRaycaster([&under](const Engine::PointerEventData&) {
        std::vector<Engine::RaycastResult> results;
        for (const auto& object : under) results.push_back({object, 0.0f, {}});
        return results;
    });
    // Mouse and touch are put at different points on purpose: the last check expects (30, 40),
    // which shows that the raycast was made at the touch and not at (1, 2).
    Engine::Input::SetMousePosition({1.0f, 2.0f, 0.0f});
    Engine::Input::SetTouches({{0, {30.0f, 40.0f}, Engine::TouchPhase::Began}});
    // Each object misses one half of the condition: the first is active but has no button, the
    // second has a button but is inactive.
    under = {plain, hidden};
    EXPECT_FALSE(EventSystemExtensions::IsTouchOverUIObject(*es));
    // The button comes second in the results, so the helper has to look past the first hit.
    under = {plain, button};
    EXPECT_TRUE(EventSystemExtensions::IsTouchOverUIObject(*es));
    EXPECT_EQ(es->Raycasts().back(), Engine::Vector2(30.0f, 40.0f));
}

TEST_F(SceneObjects, PlayAndWaitEndsWhenTheStatePlayedThroughOrWasLeft) {
    auto animator = GameObject::Create("animated")->AddComponent<Engine::Animator>();
    animator->SetStateLength("Open", 0.5f);  // two frames of 0.25 s
    auto host = GameObject::Create("host")->AddComponent<Host>();
    // StartCoroutine runs the routine up to its first wait, so the state is already playing on the
    // next line, before a frame has passed. The recorded call has time 0, meaning that the state
    // starts from its beginning.
    auto running = host->StartCoroutine(AnimatorUtils::PlayAndWaitAnimationEnd(animator, "Open", 0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(animator->Calls().back().time, 0.0f);
    Frame();  // half way through
    EXPECT_TRUE(running.IsRunning());
    Frame();
    EXPECT_FALSE(running.IsRunning());

    // At 100 s the state cannot play through in the three frames below, 0.75 s in all. That leaves
    // the change to another state as the one thing that can end the wait.
    animator->SetStateLength("Close", 100.0f);
    running = host->StartCoroutine(AnimatorUtils::PlayAndWaitAnimationEnd(animator, "Close", 0));
    Frames(3);
    EXPECT_TRUE(running.IsRunning());
    animator->SetCurrentState(0, "Idle", 0.0f);
    Frame();
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(SceneObjects, BundleLookupsOnlyForNamesTheBundleHolds) {
    const Engine::BundleEntry entries[] = {{"notes", Engine::BundleAssetKind::Text, {'h', 'i'}}};
    // The bundle is built and loaded in memory, so the test needs no file.
    auto bundle = Engine::AssetBundle::LoadFromMemory(Engine::AssetBundle::Build("b", entries));
    ASSERT_NE(bundle, nullptr);

    std::shared_ptr<Engine::TextAsset> text;
    EXPECT_TRUE(AssetBundleExtensions::TryGetObject(*bundle, "notes", text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hi");
    // Starts out non-null so that the null check below proves the helper overwrote the argument.
    // The returned bool tells whether the name exists; the pointer tells whether the asset has the
    // wanted type, so callers must check both.
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(1, 1);
    EXPECT_TRUE(AssetBundleExtensions::TryGetObject(*bundle, "notes", texture));  // there, but not a texture
    EXPECT_EQ(texture, nullptr);
    // The text pointer still holds the asset from the first lookup, and a failed lookup has to
    // clear it.
    EXPECT_FALSE(AssetBundleExtensions::TryGetObject(*bundle, "missing", text));
    EXPECT_EQ(text, nullptr);

    std::shared_ptr<Engine::AssetBundleRequest> request;
    EXPECT_FALSE(AssetBundleExtensions::TryGetObjectAsync(*bundle, "missing", request));
    EXPECT_EQ(request, nullptr);
    ASSERT_TRUE(AssetBundleExtensions::TryGetObjectAsync(*bundle, "notes", request));
    // The request is handed out unfinished and completes on the bundle tick, not when it is
    // created.
    EXPECT_FALSE(request->IsDone());
    Engine::AssetBundle::Tick();
    EXPECT_EQ(request->AssetAs<Engine::TextAsset>()->Text(), "hi");
}

TEST_F(SceneObjects, CornersOnTheScreenAreCounted) {
    Engine::Screen::SetWidth(100);
    Engine::Screen::SetHeight(100);
    auto object = GameObject::Create("w");
    auto rect = object->AddComponent<Engine::RectTransform>();
    // A 20 by 20 rectangle reaches 10 to each side of its position. At (50, 50) its corners lie
    // between 40 and 60, so all four are on the 100 by 100 screen.
    rect->SetSizeDelta({20.0f, 20.0f});
    object->GetTransform()->SetPosition({50.0f, 50.0f, 0.0f});
    EXPECT_EQ(DovixRectTrasformExtensions::CountCornersVisibleFrom(rect, nullptr), 4);
    EXPECT_TRUE(DovixRectTrasformExtensions::IsFullyVisible(rect));
    // The corners are now at -10 and 10 on both axes, and just (10, 10) is on the screen. One
    // corner is enough for IsVisible but not for IsFullyVisible.
    object->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DovixRectTrasformExtensions::CountCornersVisibleFrom(rect, nullptr), 1);
    EXPECT_FALSE(DovixRectTrasformExtensions::IsFullyVisible(rect));
    EXPECT_TRUE(DovixRectTrasformExtensions::IsVisible(rect));
    // Now x runs from -60 to -40, so no corner is left on the screen.
    object->GetTransform()->SetPosition({-50.0f, 0.0f, 0.0f});
    EXPECT_FALSE(DovixRectTrasformExtensions::IsVisibleFrom(rect, nullptr));
    EXPECT_EQ(DovixRectTrasformExtensions::CountCornersVisibleFrom(nullptr, nullptr), 0);
}

// The root controller of a popup scene.
class PopupController : public ASceneController {
public:
    // Counts the call before it may throw, so a failed initialisation is counted too.
    void InitScene() override {
        ++initCount;
        if (failInit) throw std::runtime_error("init failed");
    }
    // Static because the scene builder creates the controller during the load, and a test has no
    // instance to set up beforehand. The values outlive a test, so SetUp puts them back.
    static inline int initCount = 0;
    static inline bool failInit = false;
};

class SceneLoading : public SceneToolsTests::SceneToolsFixture {
protected:
    // The base set-up comes first. Popup has two roots with the controller on the first, Empty has
    // none, and Plain has a root without a controller.
    void SetUp() override {
        SceneToolsFixture::SetUp();
        PopupController::initCount = 0;
        PopupController::failInit = false;
        Engine::SceneManager::RegisterScene("Popup", [](Engine::Scene&) {
            GameObject::Create("PopupRoot")->AddComponent<PopupController>();
            GameObject::Create("Second");
        });
        Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Plain", [](Engine::Scene&) { GameObject::Create("PlainRoot"); });
    }
};

TEST_F(SceneLoading, LoadedRootIsPlacedMergedAndInitialised) {
    const Engine::Scene start = Engine::SceneManager::GetActiveScene();
    // The last argument asks for the loaded root to be merged into the active scene. The root then
    // belongs to the starting scene, and the emptied Popup scene is no longer valid.
    auto loaded = ASceneController::LoadSceneAsync("Popup", {1.0f, 2.0f, 3.0f}, true);
    EXPECT_TRUE(loaded.IsPending());
    Frame();
    ASSERT_TRUE(loaded.IsResolved());
    const Ref<Engine::Transform> root = loaded.Value();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject()->Name(), "PopupRoot");
    EXPECT_EQ(root->Position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(root->GetGameObject()->GetScene(), start);
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Popup").IsValid());
    EXPECT_EQ(PopupController::initCount, 1);

    // Without merging, the root stays in its own scene. No position is given, so it stays at the
    // origin, and a root without a controller still resolves.
    auto kept = ASceneController::LoadSceneAsync("Plain", false);
    Frame();
    ASSERT_TRUE(kept.IsResolved());
    EXPECT_EQ(kept.Value()->GetGameObject()->GetScene(), Engine::SceneManager::GetSceneByName("Plain"));
    EXPECT_EQ(kept.Value()->Position(), Engine::Vector3(0.0f));
}

TEST_F(SceneLoading, SceneWithoutRootsGivesNullAndUnknownScenesReject) {
    auto empty = ASceneController::LoadSceneAsync("Empty", true);
    Frame();
    ASSERT_TRUE(empty.IsResolved());
    // A scene with no roots is a successful load with a null value, so callers must test the value
    // as well as the state.
    EXPECT_EQ(empty.Value(), nullptr);
    EXPECT_EQ(PopupController::initCount, 0);

    // Rejected before any frame has run, unlike the failure below, which needs the scene to be
    // built first.
    auto unknown = ASceneController::LoadSceneAsync("Nowhere", true);
    ASSERT_TRUE(unknown.IsRejected());
    try {
        // Rethrowing is the way to read a stored exception. The message has to contain the name of
        // the scene that was asked for.
        std::rethrow_exception(unknown.Error());
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }

    // What InitScene throws during the load reaches the caller as a rejection instead of escaping
    // from Frame().
    PopupController::failInit = true;
    auto failing = ASceneController::LoadSceneAsync("Popup", false);
    Frame();
    EXPECT_TRUE(failing.IsRejected());
}

// Needs neither frames nor engine state, hence no fixture. The field is used where a string
// reference is expected, with no accessor call.
TEST(SceneField, ConvertsToItsName) {
    const Vorbex::Tools::Plexa::SceneField field{"Shop"};
    const std::string& name = field;
    EXPECT_EQ(name, "Shop");
}

} // namespace
