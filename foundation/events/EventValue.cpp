/*
 * Converts the texts and numbers that EventValue::To<T>() hands over, and prepares the value for a
 * handler. Integer texts come back as sign and magnitude, which CheckedInteger then fits to the
 * listener's type. Failures leave as FormatError, OverflowError or InvalidCastError.
 */
#include "foundation/events/EventValue.h"

#include "foundation/errors/FormatError.h"
#include "foundation/log/LogText.h"
#include "foundation/json/JSONNumberFormat.h"

#include <cctype>
#include <cmath>

namespace Vorbex::Services::DevTools::Event {

namespace Detail {

namespace {
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}
} // namespace

double RoundHalfToEven(double value) {
    // NaN and the infinities pass through; ToInteger's range check then raises OverflowError for
    // them.
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    // An exact tie goes to the even neighbour: 2.5 has floor 2 and gives 2, while -2.5 has floor
    // -3 (fmod gives -1) and becomes -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Sets magnitude only on success, but negative may already have changed when this throws.
void ParseIntegerText(std::string_view text, bool& negative, std::uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw FormatError();
    std::uint64_t value = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') throw FormatError();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests value * 10 + digit > UINT64_MAX without computing it. After an overflow the value
        // wraps and is discarded; the loop goes on only to find a non-digit.
        if (value > (UINT64_MAX - digit) / 10) overflow = true;
        value = value * 10 + digit;
    }
    // A malformed text is a format error even when it is long.
    if (overflow) ThrowOverflow();
    magnitude = value;
}

double ParseNumberText(std::string_view text) {
    const std::optional<double> value = Libs::JSON::JSONNumberFormat::Read(text);
    if (!value) throw FormatError();
    return *value;
}

bool ParseFlagText(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    throw FormatError("String was not recognized as a valid Boolean.");
}

std::string NumberText(double value) { return UI::Orlacon::LogText::Of(value); }

void ThrowOverflow() { throw OverflowError("Value was either too large or too small for the listener's type."); }

void ThrowInvalidCast(const char* from) {
    throw InvalidCastError(std::string("Invalid cast from ") + from + " to the listener's type.");
}

} // namespace Detail

EventValue EventValue::PreparedForHandler() const {
    const auto* object = std::get_if<Object>(&storage_);
    // Returning *this copies the shared pointer, not the object, so handlers then work on one
    // common object.
    if (!object || !object->cloneable) return *this;
    std::shared_ptr<ICloneable> copy = object->cloneable->Clone();
    // No copy: the value cannot clone itself (a model type without CreateEmpty) and goes as it is.
    if (!copy) return *this;
    EventValue prepared;
    // The clone is held as an ICloneable; As<U>() still reaches its concrete class through
    // dynamicType and mostDerived.
    prepared.storage_ = MakeObject(std::move(copy));
    return prepared;
}

} // namespace Vorbex::Services::DevTools::Event
