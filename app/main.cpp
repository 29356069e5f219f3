// The game's executable: starts the engine headless, opens the saved progress and loads the game scene. With a
// terminal it is played on the full screen until the player quits; with --auto, or without a terminal, the bot
// plays it on fixed frames back to back.

#include "app/CompositionRoot.h"
#include "app/GameScene.h"
#include "app/front/FrontEnd.h"
#include "app/front/LaunchLine.h"
#include "app/terminal/TerminalSession.h"
#include "backend/settings/EnvironmentChecker.h"
#include "engine/core/MainThread.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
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
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Jewel::App::Front::FrontEnd;
using Jewel::App::Terminal::TerminalSession;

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

struct Launch {
    FrontEnd::Mode mode = FrontEnd::Mode::Auto;
    TerminalSession* session = nullptr;
    int jewels = -1;
    // What the scene builder made, for the front end to press.
    Jewel::App::WorkshopScene scene;
};

Launch& TheLaunch() {
    static Launch launch;
    return launch;
}

void BuildGameScene(Engine::Scene&) {
    auto root = Engine::GameObject::Create("Game");
    root->AddComponent<AppLifetime>();
    Launch& launch = TheLaunch();
    launch.scene = Jewel::App::BuildWorkshop();
    Engine::GameObject::Create("FrontEnd")->AddComponent<FrontEnd>()->Setup(launch.mode, launch.session,
                                                                            &launch.scene, launch.jewels);
}

// --new: the saved progress starts afresh (the database with its journal files).
void ForgetSave() {
    const std::filesystem::path file = Engine::Preferences::DefaultFile();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// While the screen is the game's, the log goes to a file in the persistent data folder.
std::FILE* OpenLogFile() {
    const std::filesystem::path folder = Engine::Application::PersistentDataPath();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return std::fopen((folder / "jewel_game.log").string().c_str(), "a");
}

// Frames of exactly 1/60 s, one after the other, until the bot is done or a quit is asked.
void RunAutomatic(int frames) {
    Engine::MainThread::MarkCurrent();
    Engine::Application::SetIsPlaying(true);
    for (int frame = 0; (frames < 0 || frame < frames) && !Engine::Application::QuitRequested(); ++frame) {
        Engine::FrameLoop::Step(1.0 / 60.0);
    }
    Engine::FrameLoop::Quit();
}

} // namespace

int main(int argc, char** argv) {
    int frames = -1;
    Launch& launch = TheLaunch();
    try {
        Engine::Settings::Init(argc, argv);
        frames = Engine::Settings::GetInt("frames", -1);
        launch.jewels = Engine::Settings::GetInt("jewels", -1);
        const bool automatic = Engine::Settings::GetBool("auto", false) || !TerminalSession::Available();
        launch.mode = automatic ? FrontEnd::Mode::Auto : FrontEnd::Mode::Terminal;
        if (Engine::Settings::GetBool("new", false)) ForgetSave();
        // The saved progress lives in the preferences file: a damaged one stops the game here, untouched.
        Engine::Preferences::OpenDefault();
        if (Engine::Settings::Get("seed")) Engine::Random::InitState(Engine::Settings::GetInt("seed", 0));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jewel_game: cannot start: %s\n", error.what());
        return 1;
    }

    std::FILE* logFile = nullptr;
    TerminalSession session;
    if (launch.mode == FrontEnd::Mode::Terminal) {
        logFile = OpenLogFile();
        if (logFile != nullptr) Engine::Log::SetSinks({std::make_shared<Engine::ConsoleLogSink>(false, logFile, logFile)});
    }
    Engine::Log::Info(Jewel::App::Front::LaunchLine());

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    Engine::Application::SetTargetFrameRate(60);
    Jewel::App::ComposeServices();
    Engine::SceneManager::RegisterScene("Game", BuildGameScene);

    if (launch.mode == FrontEnd::Mode::Terminal) {
        if (!session.Open()) {
            std::fprintf(stderr, "jewel_game: cannot set the terminal up; try --auto\n");
            return 1;
        }
        launch.session = &session;
    }
    Engine::SceneManager::LoadScene("Game");

    if (launch.mode == FrontEnd::Mode::Terminal) {
        Engine::FrameLoop::Run(frames);
        if (frames >= 0 && !Engine::FrameLoop::HasQuit()) Engine::FrameLoop::Quit();
    } else {
        RunAutomatic(frames);
    }
    session.Close();
    if (logFile != nullptr) {
        Engine::Log::ResetForTests();
        std::fclose(logFile);
    }
    return 0;
}
