/*
 * Writes the text forms of floats and captured exceptions, which need more than a plain append.
 */
#include "foundation/log/LogText.h"

#include <cmath>

namespace Vorbex::Services::UI::Orlacon {

void LogText::AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    for (char* c = buffer; c != result.ptr; ++c) {
        // to_chars writes a small e: 1e10f comes out as "1e+10" and ends as "1E+10".
        if (*c == 'e') *c = 'E';
    }
    out.append(buffer, result.ptr);
}

void LogText::AppendError(std::string& out, const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is not allowed, so it is caught here.
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        out += e.what();
    } catch (...) {
        out += "Unknown exception";
    }
}

} // namespace Vorbex::Services::UI::Orlacon
