/*
 * Reads and replaces whole files, deletes and lists entries, and decides whether a relative path
 * stays within a folder. The text and byte variants share one reader and one writer template or
 * function, so both handle errors alike. Operations turn errno or an error_code into FileError,
 * while queries turn a failed lookup into false, an empty list or none. The two path checks build
 * on each other: a lexical one that never touches the disk, then one that follows links.
 */
#include "engine/settings/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

std::string Reason(int error) { return std::strerror(error); }

void WriteAtomic(const std::filesystem::path& file, const char* data, std::size_t size) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // The process id and the counter keep concurrent writers apart: the first write of "a.json" in
    // process 812 goes to "a.json.tmp-812-0", the next to one ending in "-1".
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(file, Reason(errno));
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close and unlink may overwrite errno.
            const int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw FileError(file, Reason(error));
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next pass sends 6
        // from offset 4. Size 0 skips the loop and gives an empty file.
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw FileError(file, Reason(error));
    }
    // This must come last, once the content is flushed and closed. The temporary file shares the
    // target's folder, so the rename normally stays on one file system, where it replaces the
    // target in one step.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw FileError(file, Reason(error));
    }
}

template <class Container>
Container ReadAll(const std::filesystem::path& file) {
    std::error_code ec;
    // On POSIX systems a directory may open for reading and fail only later, so it is refused here
    // with a clear reason.
    if (std::filesystem::is_directory(file, ec)) throw FileError(file, "it is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, Reason(errno));
    // The extra parentheses keep this from being parsed as a function declaration.
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(file, "read error");
    return content;
}

} // namespace

FileError::FileError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("File \"" + file.string() + "\": " + reason), file_(file) {}

std::string Files::ReadAllText(const std::filesystem::path& file) { return ReadAll<std::string>(file); }

std::vector<std::uint8_t> Files::ReadAllBytes(const std::filesystem::path& file) {
    return ReadAll<std::vector<std::uint8_t>>(file);
}

void Files::WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text) {
    WriteAtomic(file, text.data(), text.size());
}

void Files::WriteAllBytesAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    WriteAtomic(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Files::DirectoryExists(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

// The check follows a symbolic link but the removal does not: for a link to a regular file, the
// link goes and its target stays.
bool Files::Delete(const std::filesystem::path& file) {
    if (!Exists(file)) return false;
    std::error_code ec;
    if (!std::filesystem::remove(file, ec) || ec) throw FileError(file, ec ? ec.message() : "not removed");
    return true;
}

bool Files::DeleteDirectory(const std::filesystem::path& folder) {
    if (!DirectoryExists(folder)) return false;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (ec) throw FileError(folder, ec.message());
    return true;
}

void Files::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The bool result of create_directories is not used, since it is also false when the folder
    // was already there.
    if (ec || !DirectoryExists(folder)) throw FileError(folder, ec ? ec.message() : "not a directory");
}

std::vector<std::filesystem::path> Files::List(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<std::filesystem::path> Files::Inside(const std::filesystem::path& folder,
                                                   const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) return std::nullopt;
    const std::filesystem::path normal = relative.lexically_normal();
    // Normalising moves any ".." that climbs out to the front, so the first component is enough:
    // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    if (normal.empty() || *normal.begin() == "..") return std::nullopt;
    return folder / normal;
}

std::optional<std::filesystem::path> Files::ResolvedInside(const std::filesystem::path& folder,
                                                           const std::filesystem::path& relative) {
    const auto lexical = Inside(folder, relative);
    if (!lexical) return std::nullopt;
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, so a file about to be
    // created can be checked too.
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path real = std::filesystem::weakly_canonical(*lexical, ec);
    if (ec) return std::nullopt;
    // Component by component, so "/media-other" is not taken for inside "/media".
    auto part = real.begin();
    for (auto it = realFolder.begin(); it != realFolder.end(); ++it, ++part) {
        if (it->empty() && std::next(it) == realFolder.end()) break; // a trailing "/"
        if (part == real.end() || *part != *it) return std::nullopt;
    }
    if (part == real.end()) return std::nullopt; // the folder itself
    return real;
}

} // namespace Engine
