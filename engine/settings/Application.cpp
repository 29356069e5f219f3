/*
 * Answers questions about the running application by looking first for a value set in code, then
 * for the named setting, which is read anew on each call. Set values, recorded URLs and the last
 * folder created live in one process-wide state under a mutex, while the playing, frame-rate and
 * quit values are atomics read without it. Folder paths come from settings alone and are made
 * absolute before they are returned.
 */
#include "engine/settings/Application.h"

#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>

namespace Engine {
namespace {

// An empty optional means nothing was set, so the getter falls back to its setting. The members
// ahead of the atomics are read and written under the mutex.
struct ApplicationState {
    std::mutex mutex;
    std::optional<RuntimePlatform> platform;
    std::optional<Engine::SystemLanguage> language;
    std::optional<std::string> version, identifier, productName, companyName;
    std::optional<ApplicationInstallMode> installMode;
    std::optional<NetworkReachability> reachability;
    std::vector<std::string> openedUrls;
    std::string createdPersistentPath; // the folder already made, so later calls skip the file system
    std::atomic<bool> isPlaying{true};
    std::atomic<std::int32_t> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// The argument is only a reference; the copy is made under the lock, so the caller can go on using
// it after another thread replaces the value. The mutex is not recursive, so call this without
// holding it.
template <class T>
std::optional<T> Override(const std::optional<T>& value) {
    std::lock_guard lock(State().mutex);
    return value;
}

// An empty string counts as set: after SetVersion("") the getter no longer reads the setting.
template <class T>
void SetOverride(std::optional<T>& slot, T value) {
    std::lock_guard lock(State().mutex);
    slot = std::move(value);
}

template <class E>
E FromSetting(std::string_view name, std::optional<E> (*parse)(std::string_view)) {
    const std::string text = Settings::GetString(name);
    // An empty result means the text was not recognised. Invalid() must not return, since there is
    // no value to give back after it.
    if (auto value = parse(text)) return *value;
    Settings::Invalid(name, text);
}

std::string AbsoluteFolder(const std::filesystem::path& folder) {
    // A relative folder is resolved against the current directory, and ".." is folded by text
    // alone, without following links. In /srv, "data/../save/" becomes "/srv/save/", which the
    // loop cuts to "/srv/save"; its size check leaves a bare "/" whole.
    std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

} // namespace

RuntimePlatform Application::Platform() {
    if (auto v = Override(State().platform)) return *v;
    return FromSetting<RuntimePlatform>("platform", ParseRuntimePlatform);
}
void Application::SetPlatform(RuntimePlatform platform) { SetOverride(State().platform, platform); }

Engine::SystemLanguage Application::SystemLanguage() {
    if (auto v = Override(State().language)) return *v;
    return FromSetting<Engine::SystemLanguage>("system-language", ParseSystemLanguage);
}
void Application::SetSystemLanguage(Engine::SystemLanguage language) { SetOverride(State().language, language); }

std::string Application::Version() {
    if (auto v = Override(State().version)) return *v;
    return Settings::GetString("app-version");
}
void Application::SetVersion(std::string version) { SetOverride(State().version, std::move(version)); }

std::string Application::Identifier() {
    if (auto v = Override(State().identifier)) return *v;
    return Settings::GetString("app-identifier");
}
void Application::SetIdentifier(std::string identifier) { SetOverride(State().identifier, std::move(identifier)); }

std::string Application::ProductName() {
    if (auto v = Override(State().productName)) return *v;
    return Settings::GetString("product-name");
}
void Application::SetProductName(std::string name) { SetOverride(State().productName, std::move(name)); }

std::string Application::CompanyName() {
    if (auto v = Override(State().companyName)) return *v;
    return Settings::GetString("company-name");
}
void Application::SetCompanyName(std::string name) { SetOverride(State().companyName, std::move(name)); }

ApplicationInstallMode Application::InstallMode() {
    if (auto v = Override(State().installMode)) return *v;
    return FromSetting<ApplicationInstallMode>("install-mode", ParseInstallMode);
}
void Application::SetInstallMode(ApplicationInstallMode mode) { SetOverride(State().installMode, mode); }

NetworkReachability Application::InternetReachability() {
    if (auto v = Override(State().reachability)) return *v;
    return FromSetting<NetworkReachability>("internet-reachability", ParseNetworkReachability);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    SetOverride(State().reachability, reachability);
}

void Application::OpenURL(std::string_view url) {
    std::lock_guard lock(State().mutex);
    // Copies the text, as the view may not outlive the call; repeated URLs are kept, in call
    // order.
    State().openedUrls.emplace_back(url);
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(State().mutex);
    return State().openedUrls;
}

std::string Application::PersistentDataPath() {
    const std::string path = AbsoluteFolder(Settings::GetString("persistent-data-path"));
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Compares paths, so a changed setting still gets its own folder made.
        if (state.createdPersistentPath == path) return path;
    }
    // Runs without the lock, so disk work does not hold up the other getters. The path is
    // remembered only after this succeeds; if it throws, the next call tries again.
    Files::CreateDirectories(path);
    std::lock_guard lock(state.mutex);
    state.createdPersistentPath = path;
    return path;
}

std::string Application::AssetsPath() { return AbsoluteFolder(Settings::GetString("assets-path")); }
std::string Application::StreamingAssetsPath() { return AssetsPath() + "/StreamingAssets"; }
std::string Application::ResourcesPath() { return AssetsPath() + "/Resources"; }

bool Application::IsPlaying() { return State().isPlaying.load(); }
void Application::SetIsPlaying(bool playing) { State().isPlaying.store(playing); }
std::int32_t Application::TargetFrameRate() { return State().targetFrameRate.load(); }
void Application::SetTargetFrameRate(std::int32_t framesPerSecond) { State().targetFrameRate.store(framesPerSecond); }
// Only raises the flag, so the caller runs on; it stays up until ResetForTests().
void Application::Quit() { State().quitRequested.store(true); }
bool Application::QuitRequested() { return State().quitRequested.load(); }

void Application::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platform.reset();
    state.language.reset();
    state.version.reset();
    state.identifier.reset();
    state.productName.reset();
    state.companyName.reset();
    state.installMode.reset();
    state.reachability.reset();
    state.openedUrls.clear();
    // Forgets the folder but leaves it on disk, so the next PersistentDataPath() goes to the file
    // system again.
    state.createdPersistentPath.clear();
    state.isPlaying.store(true);
    state.targetFrameRate.store(-1);
    state.quitRequested.store(false);
}

} // namespace Engine
