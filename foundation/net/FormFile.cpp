/*
 * Gathers the content, name and MIME type of an upload in memory. Each constructor takes its bytes
 * from another source (given, encoded from a texture, or read from disk) and passes them to Init,
 * which fills the fields. A failed read does not throw: the object then still has its name and
 * type, but no bytes.
 */
#include "foundation/net/FormFile.h"

#include "foundation/extensions/ArrayExtension.h"
#include "foundation/log/DovixLog.h"
#include "foundation/scenetools/ImageExtensions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

namespace Vorbex::Services::DevTools::Request {
namespace {

std::optional<std::string> MimeTypeOf(std::string_view name) {
    const auto dot = name.rfind('.');
    // Without a dot the whole name is compared, so a file called just "json" still gets
    // "text/json", while "shot.PNG" gets no type.
    const std::string_view extension = dot == std::string_view::npos ? name : name.substr(dot + 1);
    if (extension == "png") return "image/png";
    if (extension == "json") return "text/json";
    if (extension == "assetbundle") return "text";
    return std::nullopt;
}

} // namespace

FormFile::FormFile(std::optional<std::vector<std::uint8_t>> bytes, std::string name,
                   std::optional<std::string> mimeType) {
    Init(std::move(bytes), std::move(name), std::move(mimeType));
}

FormFile::FormFile(const Engine::Texture2D& texture, std::string name) {
    Init(Tools::Extensions::ImageExtensions::GetBytes(texture), std::move(name), std::nullopt);
}

FormFile::FormFile(const std::string& path, std::optional<std::string> name) {
    Path = path;
    if (!name) {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
            pieces.push_back(path.substr(start, slash - start));
            start = slash + 1;
        }
        // Added even when empty, so the list has an element for Last: "a/b.png" gives "a" and
        // "b.png", and "a/" ends with an empty name.
        pieces.push_back(path.substr(start));
        name = Tools::Extensions::ArrayExtension::Last(pieces);
    }
    Init(GetBytes(path), std::move(*name), std::nullopt);
}

std::optional<std::vector<std::uint8_t>> FormFile::GetBytes(const std::string& path) {
    std::error_code error;
    std::ifstream file;
    // A directory can open as a stream on some platforms, so it is left unopened and takes the
    // failure branch below. The error_code overload keeps a failed status query from throwing.
    if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        UI::Orlacon::DovixLog::Log("Cannot read the file " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        UI::Orlacon::DovixLog::Log("Cannot read the file " + path);
        return std::nullopt;
    }
    return bytes;
}

void FormFile::Init(std::optional<std::vector<std::uint8_t>> bytes, std::string name,
                    std::optional<std::string> mimeType) {
    // Must come before the name is moved from below, as the type is derived from it.
    if (!mimeType) mimeType = MimeTypeOf(name);
    Bytes = std::move(bytes);
    Name = std::move(name);
    MimeType = std::move(mimeType);
}

} // namespace Vorbex::Services::DevTools::Request
