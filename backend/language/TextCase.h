#pragma once

#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::Language {

// Case mapping of the device's one fixed culture: Unicode simple (one code point to one) case mapping for Basic
// Latin, Latin-1, Latin Extended-A, Greek and Coptic, and Cyrillic with its supplement (é gives É, σ and ς give Σ,
// ж gives Ж). Other code points, and bytes that are not UTF-8, are kept as they are.
class TextCase {
public:
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    static char32_t ToUpper(char32_t codePoint);
    static char32_t ToLower(char32_t codePoint);
};

} // namespace Vorbex::Services::DevTools::Language
