/*
 * Finds the object's text component once, then writes the localized text into it on each update.
 * Start picks the target and seeds the ended value; UpdateText looks up the key, formats, changes
 * case and sets the text, and SetEndedValue stores a value and runs UpdateText again. Format is a
 * small parser that walks the format string once and throws at the first malformed part.
 */
#include "backend/language/LocalizedTextBehaviour.h"

#include "backend/language/LocalizedTranslate.h"
#include "backend/language/TextCase.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/errors/FormatError.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Vorbex::Services::DevTools::Language {
namespace {

// Code points of a UTF-8 text, for the alignment width.
std::size_t Width(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two-byte "é" counts
    // as 1.
    for (const char c : text)
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void LocalizedTextBehaviour::Start() {
    text = GetComponent<Engine::Text>();
    // The 3D text is looked for only when there is no text widget, so the widget wins on an object
    // that has both.
    if (text == nullptr) textMesh = GetComponent<Engine::TextMesh>();
    if (text == nullptr && textMesh == nullptr)
        throw std::runtime_error("LocalizedText need a Text or TextMesh component !");
    if (textMesh != nullptr) {
        isText = false;
        if (!TextMeshSortingLayer.empty()) {
            if (const auto renderer = GetComponent<Engine::MeshRenderer>(); renderer != nullptr)
                renderer->SetSortingLayerName(TextMeshSortingLayer);
        }
    }
    // This replaces an ended value set earlier, so SetEndedValue has a lasting effect only after
    // Start.
    _endedValue = DefaultValue;
    UpdateText();
}

void LocalizedTextBehaviour::UpdateText() {
    // GetLocalized throws before the table exists, so the update stops here and leaves the
    // component alone.
    if (!LocalizedTranslate::IsInitialized()) return;
    std::string shown = LocalizedTranslate::GetLocalized(LocalizedKey);
    // Formatting comes before the case change, so the inserted value is upper- or lower-cased
    // along with the translation.
    if (UsesEndedValue) shown = Format(shown, _endedValue);
    if (CaseType == TEXTCASE_TYPE::UPPER_CASE) shown = TextCase::ToUpper(shown);
    else if (CaseType == TEXTCASE_TYPE::LOWER_CASE) shown = TextCase::ToLower(shown);
    if (isText) {
        // The component is still null when SetEndedValue or UpdateText runs before Start.
        if (text != nullptr) text->SetText(std::move(shown));
    } else if (textMesh != nullptr) {
        textMesh->SetText(std::move(shown));
    }
}

void LocalizedTextBehaviour::SetEndedValue(std::string value) {
    _endedValue = std::move(value);
    UpdateText();
}

std::string LocalizedTextBehaviour::Format(std::string_view format, std::string_view argument) {
    std::string out;
    out.reserve(format.size() + argument.size());
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < format.size() && format[i] == ' ') ++i;
    };
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= format.size() || !IsDigit(format[i])) throw FormatError();
        std::uint64_t index = 0;
        while (i < format.size() && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::uint64_t>(format[i] - '0');
            // Checking after each digit keeps the number small: it is at most 1000000 before the
            // next multiplication, so a long run of digits cannot overflow.
            if (index > 1000000) throw FormatError();
            ++i;
        }
        skipSpaces();
        bool leftAlign = false;
        std::size_t width = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < format.size() && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= format.size() || !IsDigit(format[i])) throw FormatError();
            while (i < format.size() && IsDigit(format[i])) {
                width = width * 10 + static_cast<std::size_t>(format[i] - '0');
                if (width > 1000000) throw FormatError();
                ++i;
            }
            skipSpaces();
        }
        // A format string means nothing to a text argument.
        if (i < format.size() && format[i] == ':') {
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') throw FormatError();
                ++i;
            }
        }
        // This also catches a format that ends inside the item, such as "{0" or "{0,5".
        if (i >= format.size() || format[i] != '}') throw FormatError();
        ++i;
        // The index is judged only once the whole item has parsed, so "{1" fails as malformed and
        // "{1}" fails for its index.
        if (index != 0)
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of "
                              "the argument list.");
        const std::size_t length = Width(argument);
        // The comparison avoids unsigned wrap-around when the argument is wider than the field.
        // For "abc", "{0,5}" puts two spaces before it, "{0,-5}" puts them after it, and "{0,2}"
        // adds none.
        const std::string padding(width > length ? width - length : 0, ' ');
        if (!leftAlign) out += padding;
        out += argument;
        if (leftAlign) out += padding;
    }
    return out;
}

} // namespace Vorbex::Services::DevTools::Language
