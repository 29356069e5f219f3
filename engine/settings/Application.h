#pragma once

#include "engine/settings/PlatformEnums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Facts about the running application and its folders. Each fact comes from a test's setter when one was
// called, else from its setting (see Settings::Known()).
class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static Engine::SystemLanguage SystemLanguage();
    static void SetSystemLanguage(Engine::SystemLanguage language);
    static std::string Version();
    static void SetVersion(std::string version);
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);
    static std::string ProductName();
    static void SetProductName(std::string name);
    static std::string CompanyName();
    static void SetCompanyName(std::string name);
    static ApplicationInstallMode InstallMode();
    static void SetInstallMode(ApplicationInstallMode mode);
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Recorded, never performed: a headless run has no browser.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedUrls();

    // Absolute folder paths without a trailing "/". The persistent folder is created when first asked for
    // (throws FileError when it cannot be).
    static std::string PersistentDataPath();
    static std::string AssetsPath();
    static std::string StreamingAssetsPath(); // assets/StreamingAssets
    static std::string ResourcesPath();       // assets/Resources

    static bool IsPlaying();
    static void SetIsPlaying(bool playing);
    // -1 (the default) leaves the platform's own rate.
    static std::int32_t TargetFrameRate();
    static void SetTargetFrameRate(std::int32_t framesPerSecond);
    // Asks the frame loop to stop; it reads QuitRequested() once a frame.
    static void Quit();
    static bool QuitRequested();

    static void ResetForTests();
};

} // namespace Engine
