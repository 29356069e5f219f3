#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine's versioned download cache: downloaded bytes kept across runs, keyed by address and version, under
// the persistent data folder ("DownloadCache"). An address becomes a folder named by its SHA-256, never a path
// of its own; each version is one file in it. Several versions of one address can be kept. Main-thread use.
class Caching {
public:
    // Whether the cache can be used (always, unless a test says otherwise).
    static bool Ready();

    static bool IsVersionCached(std::string_view url, std::uint32_t version);
    // Replaces what that version held. Throws FileError when it cannot be written.
    static void Store(std::string_view url, std::uint32_t version, std::span<const std::uint8_t> bytes);
    // None when that version is not cached or cannot be read.
    static std::optional<std::vector<std::uint8_t>> Load(std::string_view url, std::uint32_t version);

    // The name cached entries are grouped under: the address without its scheme, query and fragment, and without
    // the extension of its last segment ("https://cdn.example/a/b/ring.bundle?v=2" gives "cdn.example/a/b/ring").
    static std::string CachedName(std::string_view url);
    // Every version of every address whose cached name is `name` or lies below it ("cdn.example/a/b" clears
    // "cdn.example/a/b/ring"). False (logged) when something could not be removed.
    static bool ClearAllCachedVersions(std::string_view name);
    // Everything. False (logged) when something could not be removed.
    static bool ClearCache();

    // The cache's folder (created on first use).
    static std::filesystem::path CachePath();

    static void SetReadyForTests(bool ready);
    static void ResetForTests();
};

} // namespace Engine
