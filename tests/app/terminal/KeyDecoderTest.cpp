/*
 * Feeds raw terminal bytes to KeyDecoder and compares the keys that come out, then checks the
 * labels KeyName gives. A decoder carries an unfinished sequence from one Feed to the next, so
 * each table case gets a fresh one.
 */
#include "app/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Jewel::App::Terminal::Key;
using Jewel::App::Terminal::KeyDecoder;
using Kind = Key::Kind;

TEST(KeyDecoderTest, BytesBecomeKeys) {
    struct Case {
        std::string bytes;
        std::vector<Key> keys;
    };
    // Capital S comes out as s, and the control byte 0x01 yields no key.
    const std::vector<Case> cases = {
        {"c", {Key::Char('c')}},
        {"S", {Key::Char('s')}},
        {" ", {Key::Char(' ')}},
        {"\r", {Key{Kind::Enter}}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {Key{Kind::Up}, Key{Kind::Down}, Key{Kind::Right}, Key{Kind::Left}}},
        {"\x1bOA", {Key{Kind::Up}}},
        {"\x1b", {Key{Kind::Escape}}},
        {"\x1bx", {Key{Kind::Escape}, Key::Char('x')}},
        // Sequences the front end does not use are dropped whole.
        {"\x1b[15~q", {Key::Char('q')}},
        {"\x1b[1;5Cq", {Key{Kind::Right}, Key::Char('q')}},
        {"\x7f\t\x01", {Key{Kind::Backspace}, Key{Kind::Tab}}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.keys) << "bytes of length " << c.bytes.size();
    }
}

TEST(KeyDecoderTest, ASequenceSplitAcrossReadsWaitsForItsEnd) {
    KeyDecoder decoder;
    // A lone escape byte is the Escape key at once, but with a bracket after it the bytes are held
    // back until the next read completes Up.
    EXPECT_TRUE(decoder.Feed("\x1b[").empty());
    EXPECT_EQ(decoder.Feed("Ac"), (std::vector<Key>{Key{Kind::Up}, Key::Char('c')}));
}

TEST(KeyDecoderTest, KeysAreNamedForTheBottomLine) {
    EXPECT_EQ(Jewel::App::Terminal::KeyName(Key::Char(' ')), "space");
    EXPECT_EQ(Jewel::App::Terminal::KeyName(Key::Char('5')), "5");
    EXPECT_EQ(Jewel::App::Terminal::KeyName(Key{Kind::Left}), "left");
}

} // namespace
