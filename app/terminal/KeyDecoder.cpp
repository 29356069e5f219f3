/*
 * Turns raw terminal bytes into keys and gives every kind of key a printable name. Feed appends
 * new bytes to pending_, scans that buffer from the front and carries only an unfinished escape
 * sequence over to the next call, so reads must be fed in the order they arrive.
 */
#include "app/terminal/KeyDecoder.h"

#include <cctype>

namespace Jewel::App::Terminal {

std::vector<Key> KeyDecoder::Feed(std::string_view bytes) {
    pending_ += bytes;
    std::vector<Key> keys;
    std::size_t i = 0;
    while (i < pending_.size()) {
        const unsigned char c = static_cast<unsigned char>(pending_[i]);
        if (c == 0x1b) {
            if (i + 1 >= pending_.size()) {
                keys.push_back(Key{Key::Kind::Escape});
                ++i;
                continue;
            }
            const char introducer = pending_[i + 1];
            // Only the escape byte is used up here, so the byte after it is decoded by itself: ESC
            // then 'x' gives Escape and Char('x').
            if (introducer != '[' && introducer != 'O') {
                keys.push_back(Key{Key::Kind::Escape});
                ++i;
                continue;
            }
            // CSI or SS3: parameters, then one final byte from '@' to '~'.
            std::size_t end = i + 2;
            while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7e)) ++end;
            if (end >= pending_.size()) break; // the rest of the sequence is still on its way
            switch (pending_[end]) {
            case 'A': keys.push_back(Key{Key::Kind::Up}); break;
            case 'B': keys.push_back(Key{Key::Kind::Down}); break;
            case 'C': keys.push_back(Key{Key::Kind::Right}); break;
            case 'D': keys.push_back(Key{Key::Kind::Left}); break;
            default: break; // other sequences (function keys, focus reports) act on nothing
            }
            // Parameters are skipped along with the final byte: for ESC [ 1 ; 5 A, end is 5, the
            // key is a plain Up and i becomes 6.
            i = end + 1;
            continue;
        }
        if (c == '\r' || c == '\n') keys.push_back(Key{Key::Kind::Enter});
        else if (c == 0x7f || c == 0x08) keys.push_back(Key{Key::Kind::Backspace});
        else if (c == '\t') keys.push_back(Key{Key::Kind::Tab});
        else if (c >= 0x20 && c < 0x7f) keys.push_back(Key::Char(static_cast<char>(std::tolower(c))));
        // Bytes that matched no branch, such as other control codes or UTF-8 bytes above 0x7f, are
        // dropped here without a key.
        ++i;
    }
    // After the break above, i still points at the escape byte, so the partial sequence survives
    // this erase.
    pending_.erase(0, i);
    return keys;
}

std::string KeyName(const Key& key) {
    switch (key.kind) {
    case Key::Kind::Char: return key.ch == ' ' ? "space" : std::string(1, key.ch);
    case Key::Kind::Up: return "up";
    case Key::Kind::Down: return "down";
    case Key::Kind::Left: return "left";
    case Key::Kind::Right: return "right";
    case Key::Kind::Enter: return "enter";
    case Key::Kind::Escape: return "esc";
    case Key::Kind::Backspace: return "backspace";
    case Key::Kind::Tab: return "tab";
    }
    return "?";
}

} // namespace Jewel::App::Terminal
