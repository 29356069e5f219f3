#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Appends `text` as a JSON string literal: quotes, backslash escapes and \u00XX for the other control characters;
// every other byte as it is (UTF-8 passes through).
void AppendJsonQuoted(std::string& out, std::string_view text);

} // namespace Engine
