#pragma once

#include "backend/settings/WorkspaceSettings.h"
#include "engine/promise/Promise.h"
#include "engine/texture/AssetBundle.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Tools::Plexa {

// The application's packaged read-only files (the engine's packaged-assets folder). Every read answers through a
// promise that settles on the main thread in a later frame: inside an Android package the folder is an address
// and can only be read through a web request. Data files hold a JSON array (a single record is its first
// element). Outside PRODUCTION a file name without "/" carries the environment's name and "_" in front, except
// the workspace settings and the symbols. Writes are for the editor's tooling and write nothing here.
//
// Paths are relative to the packaged folder; one that would leave it (absolute, climbing out with "..", or
// through a symbolic link whose real path lies outside) is read as a missing file and never deleted.
class StreamingAssets {
public:
    using Environment = Services::Nimbrel::OptionalEnvironment;
    using JSONArrayPtr = std::shared_ptr<Libs::JSON::JSONArray>;
    using JSONObjectPtr = std::shared_ptr<Libs::JSON::JSONObject>;
    using Bytes = std::vector<std::uint8_t>;

    // Rejects with "Cannot find " + the full path + "." when there is no such file (or, on the web road, when
    // the transfer fails without an answer; an HTTP error status resolves with the body received).
    static Engine::Promise<std::string> GetFile(const std::string& pathInStreamingAsset,
                                                Environment environment = std::nullopt);
    static Engine::Promise<Bytes> GetFileBytes(const std::string& pathInStreamingAsset,
                                               Environment environment = std::nullopt);
    // The file parsed: null when it is no array; the parser's error rejects.
    static Engine::Promise<JSONArrayPtr> GetArray(const std::string& path, Environment environment = std::nullopt);
    // The array's first element as an object; null for no array or an empty one.
    static Engine::Promise<JSONObjectPtr> GetObject(const std::string& path, Environment environment = std::nullopt);
    // A bundle loaded from the packaged folder (no environment prefix). A load error rejects with its text; a
    // bundle the engine refuses (one of that name is loaded already) resolves with none.
    static Engine::Promise<std::shared_ptr<Engine::AssetBundle>> GetAssetBundle(const std::string& pathInStreamingAsset);

    // Deletes the environment's file when it exists as a file (nothing exists as a file inside a package).
    static void RemoveFile(const std::string& path, Environment environment = std::nullopt);
    // Nothing in the player application.
    static void SaveArray(const std::string& path, const JSONArrayPtr& json, Environment environment = std::nullopt);
    static void SaveObject(const std::string& path, const JSONObjectPtr& json, Environment environment = std::nullopt);
    static void WriteFile(const std::string& path, std::string_view content, Environment environment = std::nullopt);
    static void WriteFile(const std::string& path, std::span<const std::uint8_t> content,
                          Environment environment = std::nullopt);

    // The path with its environment prefix.
    static std::string GetStreamingAssetPath(const std::string& path, Environment environment = std::nullopt);
    // Paths read under their own names in every environment (the environment plays no part).
    static bool NeedProdKey(std::string_view path, Environment environment = std::nullopt);

    // The packaged folder: the engine's, unless a test set another (an address, to play the package).
    static std::string Folder();
    static void SetFolderForTests(std::optional<std::string> folder);
    static void ResetForTests();
};

} // namespace Vorbex::Tools::Plexa
