#include "foundation/net/FormFile.h"

#include <string_view>
#include <utility>

namespace Vorbex::Services::DevTools::Request {
namespace {

std::optional<std::string> MimeTypeOf(std::string_view name) {
    const auto dot = name.rfind('.');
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

void FormFile::Init(std::optional<std::vector<std::uint8_t>> bytes, std::string name,
                    std::optional<std::string> mimeType) {
    if (!mimeType) mimeType = MimeTypeOf(name);
    Bytes = std::move(bytes);
    Name = std::move(name);
    MimeType = std::move(mimeType);
}

} // namespace Vorbex::Services::DevTools::Request
