#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A file operation failed; the message names the file and the reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& reason);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// Small file helpers over plain paths. Reads and writes throw FileError; queries never throw.
class Files {
public:
    static std::string ReadAllText(const std::filesystem::path& file);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& file);
    // Written to a temporary file beside the target, flushed, then renamed over it: a reader (or the next run,
    // after a kill) sees the old content or the new one, never a part. The folder must exist.
    static void WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text);
    static void WriteAllBytesAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    static bool Exists(const std::filesystem::path& file);          // a regular file (or a link to one)
    static bool DirectoryExists(const std::filesystem::path& folder);
    static bool Delete(const std::filesystem::path& file);          // a file; false when there was none
    static bool DeleteDirectory(const std::filesystem::path& folder); // with its content
    static void CreateDirectories(const std::filesystem::path& folder);
    // The entries directly inside the folder, sorted by name; empty when it does not exist.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

    // folder / relative when `relative` stays inside `folder` (not absolute, no ".." that climbs out);
    // none otherwise. For paths that come from data.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                                       const std::filesystem::path& relative);
    // As Inside, and the real path (symbolic links followed, for the parts that exist) stays inside the real
    // folder too: the resolved path, or none. Check this before reading or removing what data names.
    static std::optional<std::filesystem::path> ResolvedInside(const std::filesystem::path& folder,
                                                               const std::filesystem::path& relative);
};

} // namespace Engine
