#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Jewel::App::Terminal {

// A key as the front end sees it: a printable character (lower-cased letters), or one of the special keys.
struct Key {
    enum class Kind : std::uint8_t { Char, Up, Down, Left, Right, Enter, Escape, Backspace, Tab };
    Kind kind = Kind::Char;
    char ch = 0; // for Char

    static Key Char(char c) { return Key{Kind::Char, c}; }
    bool operator==(const Key&) const = default;
};

// Turns the bytes a terminal sends into keys. An escape sequence may be split across reads: its start is kept
// until the rest arrives, except that a lone escape at the end of a read is the Escape key (terminals send a
// whole sequence in one write).
class KeyDecoder {
public:
    std::vector<Key> Feed(std::string_view bytes);

private:
    std::string pending_;
};

// The key's name for the bottom line: "c", "space", "arrows", "enter"...
std::string KeyName(const Key& key);

} // namespace Jewel::App::Terminal
