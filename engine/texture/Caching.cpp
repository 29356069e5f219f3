/*
 * Keeps downloaded bytes on disk, with one folder per address that holds the address in a text
 * file and one data file per version. The folder name is a digest and cannot be turned back, so
 * lookups compare that text file with the requested address and clearing by name reads it to learn
 * what a folder holds. Store lets file errors reach its caller, while lookups and clearing catch
 * them and answer with a miss or false.
 */
#include "engine/texture/Caching.h"

#include "engine/log/Log.h"
#include "engine/settings/Application.h"
#include "engine/settings/Files.h"

#include <openssl/evp.h>

#include <cstdio>

namespace Engine {
namespace {

constexpr const char* UrlFileName = "url";

bool& ReadyFlag() {
    static bool ready = true;
    return ready;
}

std::string Sha256Hex(std::string_view text) {
    // Sized for the longest digest the library offers; SHA-256 fills 32 bytes, which become 64
    // digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw FileError("DownloadCache", "SHA-256 failed");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(Hex[digest[i] >> 4]);
        hex.push_back(Hex[digest[i] & 0x0F]);
    }
    return hex;
}

std::filesystem::path EntryFolder(std::string_view url) { return Caching::CachePath() / Sha256Hex(url); }

std::filesystem::path VersionFile(const std::filesystem::path& folder, std::uint32_t version) {
    char name[32];
    // Zero-padded to eight hexadecimal digits, so version 26 is stored as "0000001a.data".
    std::snprintf(name, sizeof name, "%08x.data", static_cast<unsigned>(version));
    return folder / name;
}

// The folder belongs to this very address (two addresses never share a digest in practice; this makes sure).
bool FolderIsFor(const std::filesystem::path& folder, std::string_view url) {
    try {
        return Files::Exists(folder / UrlFileName) && Files::ReadAllText(folder / UrlFileName) == url;
    } catch (const FileError&) {
        return false;
    }
}

bool RemoveFolder(const std::filesystem::path& folder) {
    try {
        Files::DeleteDirectory(folder);
        return true;
    } catch (const FileError& e) {
        Log::Error(std::string("Caching: ") + e.what());
        return false;
    }
}

} // namespace

bool Caching::Ready() { return ReadyFlag(); }

std::filesystem::path Caching::CachePath() {
    const std::filesystem::path path = std::filesystem::path(Application::PersistentDataPath()) / "DownloadCache";
    Files::CreateDirectories(path);
    return path;
}

bool Caching::IsVersionCached(std::string_view url, std::uint32_t version) {
    try {
        const auto folder = EntryFolder(url);
        return FolderIsFor(folder, url) && Files::Exists(VersionFile(folder, version));
    } catch (const FileError&) {
        return false;
    }
}

void Caching::Store(std::string_view url, std::uint32_t version, std::span<const std::uint8_t> bytes) {
    const auto folder = EntryFolder(url);
    // A folder whose address file is missing, unreadable or different is thrown away whole, so
    // that data left in it is not served under this address.
    if (Files::DirectoryExists(folder) && !FolderIsFor(folder, url)) Files::DeleteDirectory(folder);
    Files::CreateDirectories(folder);
    // The address goes in before the data: without it lookups reject the folder and
    // ClearAllCachedVersions passes it over. A run that stops between the two writes leaves a
    // folder without this version, which reads as a miss.
    if (!Files::Exists(folder / UrlFileName)) Files::WriteAllTextAtomic(folder / UrlFileName, url);
    Files::WriteAllBytesAtomic(VersionFile(folder, version), bytes);
}

std::optional<std::vector<std::uint8_t>> Caching::Load(std::string_view url, std::uint32_t version) {
    try {
        const auto folder = EntryFolder(url);
        const auto file = VersionFile(folder, version);
        if (!FolderIsFor(folder, url) || !Files::Exists(file)) return std::nullopt;
        return Files::ReadAllBytes(file);
    } catch (const FileError& e) {
        Log::Error(std::string("Caching: ") + e.what());
        return std::nullopt;
    }
}

std::string Caching::CachedName(std::string_view url) {
    std::string_view rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
    // Query and fragment go first, so their dots and slashes play no part in the search for the
    // extension: "host/a.b/ring?v=1.2" becomes "host/a.b/ring", whose last dot lies before the
    // last slash and is kept.
    if (const auto end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
    const auto slash = rest.rfind('/');
    const auto dot = rest.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) rest = rest.substr(0, dot);
    return std::string(rest);
}

bool Caching::ClearAllCachedVersions(std::string_view name) {
    // An empty name clears nothing and counts as success.
    if (name.empty()) return true;
    std::vector<std::filesystem::path> folders;
    try {
        folders = Files::List(CachePath());
    } catch (const FileError& e) {
        Log::Error(std::string("Caching: ") + e.what());
        return false;
    }
    bool ok = true;
    for (const auto& folder : folders) {
        std::string url;
        try {
            if (!Files::Exists(folder / UrlFileName)) continue;
            url = Files::ReadAllText(folder / UrlFileName);
        } catch (const FileError&) {
            continue;
        }
        const std::string cached = CachedName(url);
        // The slash must follow the prefix directly: "host/a" covers "host/a/ring" but not
        // "host/ab". The size test comes first so that the index is in range.
        const bool below = cached.size() > name.size() && cached.compare(0, name.size(), name) == 0 &&
                           cached[name.size()] == '/';
        // RemoveFolder stands before ok, so an earlier failure does not short-circuit the
        // remaining removals.
        if (cached == name || below) ok = RemoveFolder(folder) && ok;
    }
    return ok;
}

bool Caching::ClearCache() {
    try {
        // The path is built here because CachePath() would create the folder first.
        return RemoveFolder(std::filesystem::path(Application::PersistentDataPath()) / "DownloadCache");
    } catch (const FileError& e) {
        Log::Error(std::string("Caching: ") + e.what());
        return false;
    }
}

void Caching::SetReadyForTests(bool ready) { ReadyFlag() = ready; }

void Caching::ResetForTests() { ReadyFlag() = true; }

} // namespace Engine
