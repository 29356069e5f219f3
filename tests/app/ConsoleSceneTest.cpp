// The game scene's debug console over exactly the composition root's set-up.

#include "app/GameScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/FpsCounter.h"
#include "tests/app/AppFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::Console::DebugConsole;

class ConsoleSceneTest : public AppTests::AppFixture {
protected:
    static Engine::GameObject* Named(const std::string& name) {
        for (const auto& object : Engine::Object::FindObjectsOfType<Engine::GameObject>(true)) {
            if (object->Name() == name) return object.Get();
        }
        return nullptr;
    }
};

TEST_F(ConsoleSceneTest, APlayersLaunchHidesTheConsolesPartsAndItsOpenButtonLetsNobodyIn) {
    StartGame();
    Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) { Jewel::App::BuildWorkshop(); });
    Engine::SceneManager::LoadScene("Game");
    Frame();
    auto* openButton = Named("Button Log");
    ASSERT_NE(openButton, nullptr);
    const auto counter = Engine::Object::FindObjectOfType<Platform::Console::FpsCounter>(true);
    ASSERT_NE(counter, nullptr);
    // The displayer's verdict for the unknown player hides them as the scene wakes...
    EXPECT_FALSE(openButton->ActiveSelf());
    EXPECT_FALSE(counter->GetGameObject()->ActiveSelf());
    // ...and so does the start-up check, one frame after the first scene.
    openButton->SetActive(true);
    counter->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(openButton->ActiveSelf());
    EXPECT_FALSE(counter->GetGameObject()->ActiveSelf());

    // A scene that leaves the button on still opens nothing for a player.
    openButton->SetActive(true);
    EXPECT_TRUE(openButton->GetComponent<Engine::Button>()->Press());
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "The debug console is for staff only"));
}

} // namespace
