/*
 * Packs named entries into a binary blob and turns such a blob back into a bundle whose assets are
 * created on first request and then shared. Loading parses the blob, refuses a name still held by
 * a live bundle and registers the new one by weak reference, so its users' shared pointers are
 * what keep it alive. Asynchronous loads queue in the same registry until Tick passes them to the
 * LoadAsset that direct calls use. Unloading empties the bundle and sets a flag that lookups
 * check.
 */
#include "engine/texture/AssetBundle.h"

#include "engine/log/Log.h"
#include "engine/scene/FrameHook.h"
#include "engine/settings/Files.h"
#include "engine/texture/TextAsset.h"
#include "engine/texture/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

constexpr std::uint8_t Magic[8] = {'J', 'W', 'L', 'B', 'N', 'D', 'L', 0x01};

// Holds the bundle strongly, so a caller may drop it while a load is waiting, and owns a copy of
// the name because the caller's view may be gone by the next Tick.
struct PendingLoad {
    std::shared_ptr<AssetBundle> bundle;
    std::string name;
    std::shared_ptr<AssetBundleRequest> request;
};

struct BundleRegistry {
    // Weak, so dropping the last pointer to a bundle frees its name even without Unload.
    std::vector<std::weak_ptr<AssetBundle>> loaded;
    std::vector<PendingLoad> pending;
};

BundleRegistry& Registry() {
    static BundleRegistry registry;
    return registry;
}

// Reads the blob front to back; every length is checked against what is left.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Left() const { return data_.size() - offset_; }

    bool Bytes(std::size_t count, std::span<const std::uint8_t>& out) {
        // Compared with what is left instead of adding count to offset_, since that sum could wrap
        // for a huge count. It also keeps offset_ within the data, so Left() cannot underflow.
        if (count > Left()) return false;
        out = data_.subspan(offset_, count);
        offset_ += count;
        return true;
    }
    template <class T>
    bool Number(T& value) {
        std::span<const std::uint8_t> bytes;
        if (!Bytes(sizeof(T), bytes)) return false;
        std::uint64_t v = 0;
        // Shifting makes the result independent of the host's byte order: the bytes 2C 01 00 00
        // give 0x2C + (0x01 << 8) = 300.
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
        value = static_cast<T>(v);
        return true;
    }
    bool Text(std::string& out) {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> bytes;
        // When the length is read but the text does not fit, the length stays consumed; Parse
        // therefore gives up at the first failed read and never resumes a reader.
        if (!Number(length) || !Bytes(length, bytes)) return false;
        out.assign(bytes.begin(), bytes.end());
        return true;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
};

struct ParsedBundle {
    std::string name;
    std::vector<BundleEntry> entries;
};

std::optional<ParsedBundle> Parse(std::span<const std::uint8_t> data, std::string& error) {
    Reader reader(data);
    std::span<const std::uint8_t> magic;
    if (!reader.Bytes(sizeof Magic, magic) || std::memcmp(magic.data(), Magic, sizeof Magic) != 0) {
        error = "the data is not an asset bundle";
        return std::nullopt;
    }
    ParsedBundle bundle;
    std::uint32_t count = 0;
    if (!reader.Text(bundle.name) || !reader.Number(count)) {
        error = "the bundle's header is cut short";
        return std::nullopt;
    }
    std::set<std::string, std::less<>> names;
    // The count comes from the blob and nothing is reserved from it, so an overlarge count just
    // fails at the first entry that is not there.
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        std::uint8_t kind = 0;
        std::uint64_t size = 0;
        std::span<const std::uint8_t> bytes;
        // The 64-bit size is checked before the cast. Where size_t has 32 bits, 0x100000001 would
        // otherwise shrink to 1 and pass as a one-byte entry.
        if (!reader.Text(entry.name) || !reader.Number(kind) || !reader.Number(size) ||
            size > reader.Left() || !reader.Bytes(static_cast<std::size_t>(size), bytes)) {
            error = "entry " + std::to_string(i) + " is cut short";
            return std::nullopt;
        }
        // Checked before the cast to the enum, so the switch in LoadAsset meets just these two
        // kinds in a parsed bundle.
        if (kind != static_cast<std::uint8_t>(BundleAssetKind::Text) &&
            kind != static_cast<std::uint8_t>(BundleAssetKind::Texture)) {
            error = "entry \"" + entry.name + "\" has an unknown kind";
            return std::nullopt;
        }
        // Names must be unique because Find returns the first match and loaded_ keeps one asset
        // per name.
        if (entry.name.empty() || !names.insert(entry.name).second) {
            error = "entry " + std::to_string(i) + " has an empty or repeated name";
            return std::nullopt;
        }
        entry.kind = static_cast<BundleAssetKind>(kind);
        entry.data.assign(bytes.begin(), bytes.end());
        bundle.entries.push_back(std::move(entry));
    }
    if (reader.Left() != 0) {
        error = "the data goes on after the last entry";
        return std::nullopt;
    }
    return bundle;
}

// The counterpart of Reader::Number, lowest byte first: 300 with size 4 becomes 2C 01 00 00. The
// size must match the width of the type that Parse reads at that place.
void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    PutNumber(out, text.size(), 4);
    out.insert(out.end(), text.begin(), text.end());
}

std::shared_ptr<AssetBundle> LoadedNamed(std::string_view name) {
    auto& loaded = Registry().loaded;
    // Pruning on each lookup keeps dropped bundles from piling up in the registry.
    std::erase_if(loaded, [](const std::weak_ptr<AssetBundle>& b) { return b.expired(); });
    for (const auto& weak : loaded) {
        auto bundle = weak.lock();
        // An unloaded bundle may still be alive in someone's hands; skipping it lets its name be
        // loaded again.
        if (bundle && !bundle->IsUnloaded() && bundle->Name() == name) return bundle;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> data) {
    std::string error;
    auto parsed = Parse(data, error);
    if (!parsed) {
        Log::Error("AssetBundle: " + error + ".");
        return nullptr;
    }
    if (LoadedNamed(parsed->name)) {
        Log::Error("AssetBundle: a bundle named \"" + parsed->name + "\" is already loaded.");
        return nullptr;
    }
    // Key is a private type: it lets make_shared reach the public constructor while outside code
    // cannot name it, which steers creation through this function and so through the name check.
    auto bundle = std::make_shared<AssetBundle>(Key{}, std::move(parsed->name), std::move(parsed->entries));
    Registry().loaded.push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Files::ReadAllBytes(path);
    } catch (const FileError& e) {
        Log::Error(std::string("AssetBundle: ") + e.what());
        return nullptr;
    }
    return LoadFromMemory(bytes);
}

std::vector<std::uint8_t> AssetBundle::Build(std::string_view name, std::span<const BundleEntry> entries) {
    // The same name rules as in Parse, so a blob that loading would refuse for its entry names is
    // never built.
    std::set<std::string, std::less<>> names;
    for (const auto& entry : entries) {
        if (entry.name.empty() || !names.insert(entry.name).second)
            throw std::invalid_argument("An asset bundle entry needs a name of its own: \"" + entry.name + "\".");
    }
    std::vector<std::uint8_t> out(std::begin(Magic), std::end(Magic));
    PutText(out, name);
    PutNumber(out, entries.size(), 4);
    for (const auto& entry : entries) {
        PutText(out, entry.name);
        out.push_back(static_cast<std::uint8_t>(entry.kind));
        PutNumber(out, entry.data.size(), 8);
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

void AssetBundle::Tick() {
    std::vector<PendingLoad> due;
    // Taking the whole queue first means a handler that calls LoadAssetAsync appends to the
    // registry's emptied list, not to the one being walked here.
    due.swap(Registry().pending);
    for (auto& load : due) load.request->Complete(load.bundle->LoadAsset(load.name));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    for (const auto& weak : Registry().loaded) {
        auto bundle = weak.lock();
        if (bundle && !bundle->IsUnloaded()) bundles.push_back(std::move(bundle));
    }
    return bundles;
}

// Queued loads are dropped without completing. Bundles still held elsewhere keep working, but
// their names count as free again.
void AssetBundle::ResetForTests() { Registry() = BundleRegistry(); }

AssetBundle::AssetBundle(Key, std::string name, std::vector<BundleEntry> entries)
    : name_(std::move(name)), entries_(std::move(entries)) {}

// The pointer refers into entries_, so it is good only until Unload clears that vector.
const BundleEntry* AssetBundle::Find(std::string_view name) const {
    if (unloaded_) return nullptr;
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [name](const BundleEntry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

bool AssetBundle::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded_) return names;
    for (const auto& entry : entries_) names.push_back(entry.name);
    return names;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name) {
    const BundleEntry* entry = Find(name);
    if (!entry) return nullptr;
    if (const auto it = loaded_.find(name); it != loaded_.end()) return it->second;

    std::shared_ptr<Asset> asset;
    switch (entry->kind) {
    case BundleAssetKind::Text:
        asset = std::make_shared<TextAsset>(entry->name, entry->data);
        break;
    case BundleAssetKind::Texture: {
        auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
        texture->SetName(entry->name);
        // A failed decode returns before the cache is filled, so each later call for this name
        // decodes and logs again.
        if (!texture->LoadImage(entry->data)) {
            Log::Error("AssetBundle \"" + name_ + "\": the texture \"" + entry->name + "\" does not decode.");
            return nullptr;
        }
        asset = std::move(texture);
        break;
    }
    }
    loaded_.emplace(entry->name, asset);
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name) {
    auto request = std::make_shared<AssetBundleRequest>();
    // shared_from_this needs the bundle to be owned by a shared_ptr already, as it is when it
    // comes from LoadFromMemory.
    Registry().pending.push_back({shared_from_this(), std::string(name), request});
    // Asynchronous loads complete from the frame loop; the hook is installed by the first one.
    static FrameHook tickHook([] { Tick(); });
    tickHook.Install();
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    // Once true it stays true, even if a later call passes false.
    unloadedObjects_ = unloadedObjects_ || unloadAllLoadedObjects;
    entries_.clear();
    entries_.shrink_to_fit();
    // Releases just the bundle's own references; an asset that nobody else holds is destroyed
    // here.
    loaded_.clear();
}

} // namespace Engine
