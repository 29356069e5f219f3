#pragma once

#include "engine/texture/Asset.h"
#include "engine/texture/AssetBundleRequest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a bundle entry is loaded as.
enum class BundleAssetKind : std::uint8_t {
    Text = 1,    // a TextAsset (text or binary)
    Texture = 2, // PNG bytes, loaded as a readable RGBA32 Texture2D without mip chain
};

struct BundleEntry {
    std::string name;
    BundleAssetKind kind = BundleAssetKind::Text;
    std::vector<std::uint8_t> data;
};

// A named set of assets loaded from one blob. The blob (see Build) is little-endian: the 8 bytes "JWLBNDL\x01",
// the bundle's name (u32 length, UTF-8 bytes), the entry count (u32), then per entry its name (u32 length,
// bytes), its kind (u8) and its data (u64 length, bytes); nothing after the last entry.
//
// Only one bundle of a name is loaded at a time: loading another one of that name gives none until the first is
// unloaded (or dropped). Main-thread use.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
    struct Key {};

public:
    // None, with the reason in the engine's log, for data that is not a whole bundle or a bundle whose name is
    // already loaded.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> data);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // The blob of a bundle. Throws std::invalid_argument for an empty or repeated entry name.
    static std::vector<std::uint8_t> Build(std::string_view name, std::span<const BundleEntry> entries);

    // Completes the asynchronous loads started before this call (loads started by their handlers wait for the
    // next Tick). Called once a frame from the frame loop once an asynchronous load was started.
    static void Tick();
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void ResetForTests();

    AssetBundle(Key, std::string name, std::vector<BundleEntry> entries);

    const std::string& Name() const { return name_; }
    // Exact names; nothing once unloaded.
    bool Contains(std::string_view name) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset of that name: the same object on every call, until Unload. None for a name the bundle does not
    // hold, an entry that does not decode (logged), or an unloaded bundle.
    std::shared_ptr<Asset> LoadAsset(std::string_view name);
    // None as well when the asset is not a T.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    // Completes at the next Tick() with what LoadAsset would give then.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name);

    // Frees the bundle's data and its name; it holds nothing afterwards. Objects already loaded stay valid for
    // whoever holds them (they are shared); unloadAllLoadedObjects is recorded.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded_; }
    bool UnloadedAllLoadedObjects() const { return unloadedObjects_; }

private:
    const BundleEntry* Find(std::string_view name) const;

    std::string name_;
    std::vector<BundleEntry> entries_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;
    bool unloaded_ = false;
    bool unloadedObjects_ = false;
};

} // namespace Engine
