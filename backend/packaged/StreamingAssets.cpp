/*
 * Serves files of the packaged folder by relative path, from the disk or, when the folder is an
 * address, through a web request. The promise-returning readers build the path, start a routine on
 * the main-thread executor and hand back a promise that the routine settles; GetArray is chained
 * on GetFile and GetObject on GetArray. Both routines check the path's text first and, on the
 * disk, its real path as well, so a path that leaves the folder ends as a not-found error. The
 * folder override is the state that the calls share.
 */
#include "backend/packaged/StreamingAssets.h"

#include "backend/packaged/OneShotLoader.h"
#include "engine/settings/Application.h"
#include "engine/settings/Files.h"
#include "engine/web/WaitForWebOperation.h"
#include "engine/web/WebOperation.h"
#include "foundation/json/JSON.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Vorbex::Tools::Plexa {
namespace {

using Services::Nimbrel::WorkspaceSettings;

// A function-local static is built on first use, whatever the order of static initialisation. None
// means the engine's own folder.
std::optional<std::string>& FolderOverride() {
    static std::optional<std::string> folder;
    return folder;
}

bool IsAddress(std::string_view path) { return path.find("://") != std::string_view::npos; }

// A relative path that stays inside the packaged folder, by its text.
bool StaysInside(const std::string& relative) {
    // A zero byte would end the path early in system calls that take C strings, so the file opened
    // could differ from the one checked.
    if (relative.find('\0') != std::string::npos) return false;
    // The root "/" is just a neutral base for a check on text: the real folder may be an address,
    // which has no place on the disk.
    return Engine::Files::Inside("/", relative).has_value();
}

// The file a relative path names on the disk, when its real path (links followed) stays in the packaged folder.
std::optional<std::string> LocalFile(const std::string& relative) {
    if (!StaysInside(relative)) return std::nullopt;
    const auto real = Engine::Files::ResolvedInside(StreamingAssets::Folder(), relative);
    if (!real) return std::nullopt;
    return real->string();
}

// The web transport hands over its body as a string. The byte form is built from the whole range,
// so zero bytes and the length are kept.
template <class T>
T FromBody(std::string body) {
    if constexpr (std::is_same_v<T, std::string>) {
        return body;
    } else {
        return T(body.begin(), body.end());
    }
}

template <class T>
T ReadWhole(const std::string& file) {
    if constexpr (std::is_same_v<T, std::string>) {
        return Engine::Files::ReadAllText(file);
    } else {
        return Engine::Files::ReadAllBytes(file);
    }
}

std::runtime_error NotFound(const std::string& filePath) { return std::runtime_error("Cannot find " + filePath + "."); }

// The strings are taken by value because the routine can go on after Read has returned. The
// promise passed in stands for the same pending answer as the one Read gives its caller, so each
// path out of here has to settle it.
template <class T>
Engine::Routine ReadRoutine(std::string relative, std::string filePath, Engine::Promise<T> promise) {
    // This comes before the choice of road because links can be resolved on the disk but not
    // behind an address; there the text alone decides.
    if (!StaysInside(relative)) {
        promise.Reject(NotFound(filePath));
        co_return;
    }
    if (IsAddress(filePath)) {
        const auto operation = Engine::WebOperation::Get(filePath);
        operation->Send();
        co_await Engine::WaitForWebOperation(operation);
        // Only a transfer without an answer fails; an error status still hands over its body.
        if (operation->IsNetworkError()) {
            promise.Reject(NotFound(filePath));
        } else {
            promise.Resolve(FromBody<T>(operation->Text()));
        }
        co_return;
    }
    // From here on the resolved path is used, so the file tested and read is the one whose real
    // place was checked, not whatever the original name leads to.
    const auto local = LocalFile(relative);
    if (!local || !Engine::Files::Exists(*local)) {
        promise.Reject(NotFound(filePath));
        co_return;
    }
    // Declared outside the try block so that Resolve stays out of it: an error from reading
    // becomes the rejection, with its own exception rather than the not-found text.
    T content;
    try {
        content = ReadWhole<T>(*local);
    } catch (...) {
        promise.Reject(std::current_exception());
        co_return;
    }
    promise.Resolve(std::move(content));
}

template <class T>
Engine::Promise<T> Read(const std::string& path, StreamingAssets::Environment environment) {
    Engine::Promise<T> promise;
    const std::string relative = StreamingAssets::GetStreamingAssetPath(path, environment);
    MainThreadExecutor::ExecuteCoroutine(
        ReadRoutine<T>(relative, StreamingAssets::Folder() + "/" + relative, promise));
    return promise;
}

// Makes the same path checks as ReadRoutine but leaves the reading to OneShotLoader. An HTTP error
// status therefore rejects here, while ReadRoutine resolves with the body of such an answer: an
// error page is no use as a bundle.
Engine::Routine BundleRoutine(std::string relative, std::string filePath,
                              Engine::Promise<std::shared_ptr<Engine::AssetBundle>> promise) {
    if (!StaysInside(relative)) {
        promise.Reject(NotFound(filePath));
        co_return;
    }
    std::string source = filePath;
    if (!IsAddress(filePath)) {
        const auto local = LocalFile(relative);
        if (!local) {
            promise.Reject(NotFound(filePath));
            co_return;
        }
        source = *local;
    }
    const auto loaded = std::make_shared<LoadedData>();
    co_await OneShotLoader::Load(source, loaded);
    if (loaded->Failed()) {
        promise.Reject(std::runtime_error(loaded->error));
        co_return;
    }
    // Bytes() is a view into the loaded body, not a copy; the shared pointer held by this routine
    // keeps it alive during the call.
    promise.Resolve(Engine::AssetBundle::LoadFromMemory(loaded->Bytes()));
}

} // namespace

Engine::Promise<std::string> StreamingAssets::GetFile(const std::string& pathInStreamingAsset,
                                                      Environment environment) {
    return Read<std::string>(pathInStreamingAsset, environment);
}

Engine::Promise<StreamingAssets::Bytes> StreamingAssets::GetFileBytes(const std::string& pathInStreamingAsset,
                                                                       Environment environment) {
    return Read<Bytes>(pathInStreamingAsset, environment);
}

Engine::Promise<StreamingAssets::JSONArrayPtr> StreamingAssets::GetArray(const std::string& path,
                                                                          Environment environment) {
    return GetFile(path, environment).Then([](const std::string& text) -> JSONArrayPtr {
        const auto node = Libs::JSON::JSON::Parse(text);
        return node ? node->AsArray() : nullptr;
    });
}

Engine::Promise<StreamingAssets::JSONObjectPtr> StreamingAssets::GetObject(const std::string& path,
                                                                            Environment environment) {
    return GetArray(path, environment).Then([](const JSONArrayPtr& array) -> JSONObjectPtr {
        if (!array || array->Count() == 0) return nullptr;
        const auto first = array->Get(0);
        return first ? first->AsObject() : nullptr;
    });
}

Engine::Promise<std::shared_ptr<Engine::AssetBundle>> StreamingAssets::GetAssetBundle(
    const std::string& pathInStreamingAsset) {
    Engine::Promise<std::shared_ptr<Engine::AssetBundle>> promise;
    MainThreadExecutor::ExecuteCoroutine(
        BundleRoutine(pathInStreamingAsset, Folder() + "/" + pathInStreamingAsset, promise));
    return promise;
}

// Works at once on the calling thread, unlike the reads, and gives no sign when there is nothing
// to delete: an address, a path outside the folder and a missing file all end quietly.
void StreamingAssets::RemoveFile(const std::string& path, Environment environment) {
    const std::string relative = GetStreamingAssetPath(path, environment);
    const std::string filePath = Folder() + "/" + relative;
    if (IsAddress(filePath)) return;
    const auto local = LocalFile(relative);
    if (local && Engine::Files::Exists(*local)) Engine::Files::Delete(*local);
}

void StreamingAssets::SaveArray(const std::string& /*path*/, const JSONArrayPtr& json, Environment /*environment*/) {
    // The editor writes this text; the player has nowhere to put it.
    if (json) static_cast<void>(json->ToString());
}

// Wraps the record in an array of one element, the layout from which GetObject takes its first
// element.
void StreamingAssets::SaveObject(const std::string& path, const JSONObjectPtr& json, Environment environment) {
    auto array = std::make_shared<Libs::JSON::JSONArray>();
    array->Add(json);
    SaveArray(path, array, environment);
}

void StreamingAssets::WriteFile(const std::string&, std::string_view, Environment) {}
void StreamingAssets::WriteFile(const std::string&, std::span<const std::uint8_t>, Environment) {}

// An environment given by the caller wins over the workspace's current one. Outside production
// "shop.json" becomes the environment's name followed by "_shop.json", while "data/shop.json"
// holds a slash and comes back unchanged.
std::string StreamingAssets::GetStreamingAssetPath(const std::string& path, Environment environment) {
    if (NeedProdKey(path, environment)) return path;
    const auto target = environment.value_or(WorkspaceSettings::GetEnvironment());
    if (target == WorkspaceSettings::ENVIRONMENT::PRODUCTION) return path;
    return std::string(WorkspaceSettings::EnvironmentName(target)) + "_" + path;
}

bool StreamingAssets::NeedProdKey(std::string_view path, Environment /*environment*/) {
    return path.find('/') != std::string_view::npos || path == "workspace_settings.json" || path == "symbols.json";
}

// LocalFile asks for the folder again while a routine runs, so a test must leave the override
// unchanged until its pending reads have settled.
std::string StreamingAssets::Folder() {
    if (const auto& folder = FolderOverride()) return *folder;
    return Engine::Application::StreamingAssetsPath();
}

void StreamingAssets::SetFolderForTests(std::optional<std::string> folder) { FolderOverride() = std::move(folder); }

void StreamingAssets::ResetForTests() { FolderOverride().reset(); }

} // namespace Vorbex::Tools::Plexa
