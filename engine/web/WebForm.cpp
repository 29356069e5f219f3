/*
 * Collects form parts in order and writes the text ones as a URL-encoded body. A single file part
 * makes the whole form multipart, and UrlEncoded leaves file parts out, so a sender has to ask
 * IsMultipart first.
 */
#include "engine/web/WebForm.h"

#include <utility>

namespace Engine {

void WebForm::AddField(std::string name, std::string value) {
    WebFormPart part;
    part.name = std::move(name);
    part.data = std::move(value);
    parts_.push_back(std::move(part));
}

void WebForm::AddBinaryData(std::string fieldName, std::span<const std::uint8_t> bytes, std::string fileName,
                            std::optional<std::string> mimeType) {
    WebFormPart part;
    part.name = std::move(fieldName);
    // The bytes are copied, so the caller's buffer need not outlive the call.
    part.data.assign(bytes.begin(), bytes.end());
    part.isFile = true;
    part.fileName = std::move(fileName);
    part.mimeType = std::move(mimeType);
    parts_.push_back(std::move(part));
}

bool WebForm::IsMultipart() const {
    for (const auto& part : parts_) {
        if (part.isFile) return true;
    }
    return false;
}

std::string WebForm::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char can be negative; as unsigned, byte 0xE9 indexes hex[14] and hex[9] and
        // gives "%E9".
        auto u = static_cast<unsigned char>(c);
        bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                          u == '.' || u == '_' || u == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        }
    }
    return out;
}

std::string WebForm::UrlEncoded() const {
    std::string body;
    for (const auto& part : parts_) {
        if (part.isFile) continue;
        // The "=" added below leaves the body non-empty even after an empty name, so the next pair
        // still gets its separator.
        if (!body.empty()) body += '&';
        body += Escape(part.name);
        body += '=';
        body += Escape(part.data);
    }
    return body;
}

} // namespace Engine
