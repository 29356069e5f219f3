/*
 * Converts between a sprite and its JSON form, each direction only when asked for. An object read
 * from JSON holds just the text until GetSprite decodes it, while one built from a sprite holds
 * just the sprite until GetBase64, which ToJSON calls, encodes it. A result once made is kept, so
 * the PNG and Base64 work is not repeated.
 */
#include "backend/media/CachedImage.h"

#include "engine/texture/Texture2D.h"

#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace Vorbex::Services::DevTools {
namespace {

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    // Three bytes become four characters, rounded up: 5 bytes give 4 * ((5 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero byte, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard alphabet with padding, white space ignored; none for anything else.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (clean.size() % 4 != 0) return std::nullopt;
    // Only the trailing padding may hold an equals sign, so "AB=C" and "====" are refused here.
    for (std::size_t i = 0; i < clean.size() - padding; ++i)
        if (!IsBase64Char(clean[i])) return std::nullopt;
    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TWE=" decodes to 3 bytes, of which 3 - 1 = 2
    // are data.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace

void CachedImage::Init(const std::shared_ptr<Libs::JSON::JSONObject>& json) {
    // Null leaves the fields as they are.
    if (!json) return;
    _suffix = ToText(json->Get("suffix")).value_or("");
    _image64 = ToText(json->Get("image64")).value_or("");
}

std::shared_ptr<Libs::JSON::JSONObject> CachedImage::ToJSON() const {
    auto json = std::make_shared<Libs::JSON::JSONObject>();
    json->Set("suffix", _suffix);
    json->Set("image64", GetBase64());
    return json;
}

std::shared_ptr<Engine::Sprite> CachedImage::GetSprite() {
    if (_sprite) return _sprite;
    const auto bytes = FromBase64(_image64);
    if (!bytes || bytes->empty()) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    if (!texture->LoadImage(*bytes)) return nullptr;
    // The size is read after LoadImage, because the texture starts as a 1 by 1 placeholder.
    _sprite = Engine::Sprite::Create(
        texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        PIVOT);
    return _sprite;
}

std::string CachedImage::GetBase64() const {
    if (!_image64.empty()) return _image64;
    if (_sprite && _sprite->Texture()) _image64 = ToBase64(_sprite->Texture()->EncodeToPNG());
    return _image64;
}

bool CachedImage::SuffixEquals(const std::optional<std::string>& suffix) const {
    const bool otherEmpty = !suffix || suffix->empty();
    if (_suffix.empty()) return otherEmpty;
    return suffix && *suffix == _suffix;
}

} // namespace Vorbex::Services::DevTools
