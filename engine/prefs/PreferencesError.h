#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// The preferences file cannot be used (cannot be opened, is not a database, is damaged or read-only), or a
// read or write of it failed. The file is left as it was.
class PreferencesError : public std::runtime_error {
public:
    PreferencesError(std::filesystem::path file, const std::string& message)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace Engine
