// The game's executable: starts the engine headless, opens the saved progress, loads the game scene and runs the
// frame loop on the wall clock for the number of frames given (--frames), or until interrupted.

#include "app/CompositionRoot.h"
#include "app/GameScene.h"
#include "backend/settings/EnvironmentChecker.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "foundation/tools/GameTimer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested.store(true); }

// Turns an interrupt into an orderly quit at the next frame, and reports the run's frames and time when it ends.
class AppLifetime : public Engine::Behaviour {
public:
    void Awake() override {
        Vorbex::Tools::Plexa::MainThreadExecutor::initPlexaThread(false);
        Vorbex::Tools::Plexa::GameTimer::Init();
    }
    void Start() override {
        Engine::Log::Info("Workshop opened on " + Engine::SystemInfo::DeviceModel() + ", version " +
                          Engine::Application::Version());
        EnvironmentChecker::CheckEnv();
    }
    void Update() override {
        if (stopRequested.load()) Engine::Application::Quit();
    }
    void OnApplicationQuit() override {
        Engine::Log::Info("Workshop closed after " + std::to_string(Engine::Time::FrameCount()) + " frames, " +
                          std::to_string(Vorbex::Tools::Plexa::GameTimer::GetTime()) + " s of game time");
    }
};

void BuildGameScene(Engine::Scene&) {
    auto root = Engine::GameObject::Create("Game");
    root->AddComponent<AppLifetime>();
    static_cast<void>(Jewel::App::BuildWorkshop());
}

} // namespace

int main(int argc, char** argv) {
    int frames = -1;
    try {
        Engine::Settings::Init(argc, argv);
        frames = Engine::Settings::GetInt("frames", -1);
        // The saved progress lives in the preferences file: a damaged one stops the game here, untouched.
        Engine::Preferences::OpenDefault();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jewel_game: cannot start: %s\n", error.what());
        return 1;
    }

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    Engine::Application::SetTargetFrameRate(60);
    Jewel::App::ComposeServices();
    Engine::SceneManager::RegisterScene("Game", BuildGameScene);
    Engine::SceneManager::LoadScene("Game");

    Engine::FrameLoop::Run(frames);
    if (frames >= 0 && !Engine::FrameLoop::HasQuit()) Engine::FrameLoop::Quit();
    return 0;
}
