/*
 * Covers two kinds of single instance: a plain object made on first use, and a component that
 * lives on a game object in the scenes. Both keep their instance in static state, so the tests
 * reset it before they start. The component tests also watch the log, because the way an instance
 * was found or refused shows there. Scene membership tells whether an instance is kept across
 * loads.
 */
#include "foundation/singleton/PlexaSingleton.h"
#include "foundation/singleton/Singleton.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "tests/foundation/threading/FrameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Vorbex::VPM::ABTesting {
// Stands for a service component of the system.
class ABTesting : public PlexaSingleton<ABTesting> {};
} // namespace Vorbex::VPM::ABTesting

namespace FoundationTests {
namespace {

using Holder = Vorbex::VPM::ABTesting::ABTesting;
using Vorbex::Tools::Class::Singleton;

// Counts how often it is built, which shows whether Instance() reused the stored object.
class Counter : public Singleton<Counter> {
public:
    Counter() { ++made; }
    static inline int made = 0;
};

// Calls Instance() from its own constructor, while that same call is still building it.
class AsksForItselfWhileBuilt : public Singleton<AsksForItselfWhileBuilt> {
public:
    AsksForItselfWhileBuilt() { Instance(); }
};

TEST(SingletonTest, OneInstanceUntilDestroyed) {
    // The stored instance and the counter are both static, and both are set back so that an
    // earlier test in the same process cannot affect the counts.
    Counter::ResetForTests();
    Counter::made = 0;
    auto first = Counter::Instance();
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::made, 1);
    Counter::DestroyInstance();
    auto second = Counter::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(Counter::made, 2);
}

// The instance is only stored once the constructor returns: asking for it from there must not recurse for ever.
TEST(SingletonTest, AskingFromTheConstructorFailsInsteadOfRecursing) {
    AsksForItselfWhileBuilt::ResetForTests();
    EXPECT_THROW(AsksForItselfWhileBuilt::Instance(), std::logic_error);
    // Nothing half-made was kept.
    EXPECT_THROW(AsksForItselfWhileBuilt::Instance(), std::logic_error);
}

// Notes OnApplicationQuit after the holder's own, and asks for the holder then.
class LateQuitter : public Engine::Behaviour {
public:
    // The call matters more than its result: asking this late writes the warning that the quit
    // test looks for.
    void OnApplicationQuit() override { seen = Holder::Instance(); }
    Engine::Ref<Holder> seen;
};

class PlexaSingletonTest : public FrameFixture {
protected:
    // The type is registered before any test asks for the holder, because the registered name
    // appears in the object's name and in the log messages. The log is cleared last, so that line
    // counts start from zero.
    void SetUp() override {
        FrameFixture::SetUp();
        Holder::ResetForTests();
        Engine::TypeRegistry::Register<Holder>("Vorbex.VPM.ABTesting.ABTesting");
        // A scene with a build index, so that destroying what it holds is not taken for the application quitting.
        Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Game");
        Frame();
        log->Clear();
    }
    // The holder is reset while the frame fixture is still set up, in the reverse of the order in
    // SetUp.
    void TearDown() override {
        Holder::ResetForTests();
        FrameFixture::TearDown();
    }
    std::size_t InfoLines() const { return log->Count(Engine::LogType::Log); }
};

TEST_F(PlexaSingletonTest, CreatesTheObjectOnceWhenNoneIsInTheScenes) {
    auto holder = Holder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject()->Name(), "~Vorbex.VPM.ABTesting.ABTesting");
    EXPECT_EQ(holder->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log,
                             "[PlexaSingleton] An instance of Vorbex.VPM.ABTesting.ABTesting is needed in the scene, "
                             "so '~Vorbex.VPM.ABTesting.ABTesting (GameObject)' was created with DontDestroyOnLoad."));
    EXPECT_EQ(InfoLines(), 1u);

    // A second call returns the stored instance: no new log line and no second object in the
    // scenes.
    EXPECT_EQ(Holder::Instance(), holder);
    EXPECT_EQ(InfoLines(), 1u);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Holder>().size(), 1u);
}

TEST_F(PlexaSingletonTest, UsesAndKeepsTheOnePlacedInTheScene) {
    auto placed = Engine::GameObject::Create("Placed holder")->AddComponent<Holder>();
    // A component already in a scene is taken over instead of a new one being made. Its object
    // keeps its name but is moved to the scene that survives loads.
    EXPECT_EQ(Holder::Instance(), placed);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Log, "[PlexaSingleton] Using instance already created: Placed holder"));
    EXPECT_EQ(placed->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(PlexaSingletonTest, TwoInTheScenesIsAnErrorAndTheFirstIsReturned) {
    auto first = Engine::GameObject::Create("First")->AddComponent<Holder>();
    Engine::GameObject::Create("Second")->AddComponent<Holder>();
    // With two candidates the call still returns one, so callers get a working instance along with
    // the logged error. That one stays in its own scene.
    EXPECT_EQ(Holder::Instance(), first);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Error,
                             "[PlexaSingleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopenning the scene might fix it."));
    EXPECT_EQ(first->GetGameObject()->GetScene().Name(), "Game") << "not kept";
}

TEST_F(PlexaSingletonTest, DestroyedInASceneIsMadeAgainOnTheNextUse) {
    auto placed = Engine::GameObject::Create("Placed")->AddComponent<Holder>();
    Holder::SetInstance(placed); // stored without being kept across loads
    // This instance was not moved to the surviving scene, so its end counts as an ordinary loss,
    // and the next call builds a new one.
    Engine::Object::Destroy(placed);
    Frame();
    auto made = Holder::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, placed);
}

TEST_F(PlexaSingletonTest, AfterAKeptInstanceIsDestroyedOrTheApplicationQuitsItGivesNull) {
    auto kept = Holder::Instance();
    // Here the instance came from Instance() and is therefore kept across loads. Its destruction
    // is treated like the application quitting, and later calls give null.
    Engine::Object::Destroy(kept);
    Frame();
    EXPECT_EQ(Holder::Instance(), nullptr);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning,
                             "[PlexaSingleton] Instance 'Vorbex.VPM.ABTesting.ABTesting' already destroyed on "
                             "application quit. Won't create again - returning null."));
    // The refused call left no object behind in the scenes.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Holder>().size(), 0u);

    // The quit path: a behaviour quitting after the holder asks for it.
    Holder::ResetForTests();
    // The first half logged the same warning. Without clearing it, the last check would pass even
    // if quitting logged nothing.
    log->Clear();
    // Getting an instance again shows that the reset also lifted the refusal from the first half.
    ASSERT_NE(Holder::Instance(), nullptr);
    auto quitter = Engine::GameObject::Create("Quitter");
    quitter->AddComponent<LateQuitter>();
    Engine::Object::DontDestroyOnLoad(quitter);
    Engine::FrameLoop::Quit();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "already destroyed on application quit"));
}

} // namespace
} // namespace FoundationTests
