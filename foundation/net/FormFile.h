#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Vorbex::Services::DevTools::Request {

// A file sent with a request as the form field "file".
class FormFile {
public:
    FormFile(std::optional<std::vector<std::uint8_t>> bytes, std::string name,
             std::optional<std::string> mimeType = std::nullopt);
    // The texture's PNG bytes (the encoder's failure is thrown).
    FormFile(const Engine::Texture2D& texture, std::string name);
    // The file's content; without a name, the part of the path after its last "/". An unreadable file gives no
    // bytes (logged).
    FormFile(const std::string& path, std::optional<std::string> name);

    // The file's whole content; none when it cannot be read (logged).
    static std::optional<std::vector<std::uint8_t>> GetBytes(const std::string& path);

    // Sets the three fields. Without a MIME type, one is chosen from the text after the last "." of the name
    // (compared exactly): "png" gives "image/png", "json" "text/json", "assetbundle" "text"; anything else none.
    void Init(std::optional<std::vector<std::uint8_t>> bytes, std::string name, std::optional<std::string> mimeType);

    // The file's path when built from one.
    std::optional<std::string> Path;
    // The content; none when the file could not be read.
    std::optional<std::vector<std::uint8_t>> Bytes;
    // The file name sent with the content.
    std::string Name;
    // None leaves the transport's default content type.
    std::optional<std::string> MimeType;
};

} // namespace Vorbex::Services::DevTools::Request
