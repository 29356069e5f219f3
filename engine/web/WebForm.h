#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// One field of a posted form: a text field, or a file sent with its own file name and content type.
struct WebFormPart {
    std::string name;
    std::string data;                    // the text, or the file's bytes
    bool isFile = false;
    std::string fileName;
    std::optional<std::string> mimeType; // none: "application/octet-stream"
};

// A form to post. Fields keep the order they were added in. Without a file it is sent URL-encoded; with one,
// as multipart/form-data.
class WebForm {
public:
    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string fieldName, std::span<const std::uint8_t> bytes, std::string fileName,
                       std::optional<std::string> mimeType = std::nullopt);

    const std::vector<WebFormPart>& Parts() const { return parts_; }
    bool Empty() const { return parts_.empty(); }
    bool IsMultipart() const;

    // The URL-encoded body of the text fields (name=value pairs joined by "&", percent-encoded).
    std::string UrlEncoded() const;
    // Percent-encodes everything but the unreserved characters (letters, digits, "-._~").
    static std::string Escape(std::string_view text);

private:
    std::vector<WebFormPart> parts_;
};

} // namespace Engine
