/*
 * Checks how a view becomes a screen of text: the key line at the bottom, wrapped text, and the
 * picture of a station with its cursor and legend. Each test fills a View by hand, or passes plain
 * strings, and compares the rows returned. The layout calls are static, so the tests share no
 * state and can run in any order.
 */
#include "app/front/ScreenLayout.h"
#include "app/front/StationPicture.h"

#include <gtest/gtest.h>

namespace {

using Jewel::App::Front::Control;
using Jewel::App::Front::ScreenLayout;
using Jewel::App::Front::View;
using Jewel::App::Terminal::Key;

// The digits share a group, and the bottom line shows that group's name in place of each option's
// own label.
Control Digit(char digit, const char* group) {
    Control control(Key::Char(digit), std::string("option ") + digit, nullptr, Control::Act::Choose);
    control.group = group;
    return control;
}

TEST(ScreenLayoutTest, TheBottomLineNamesEachKeyOnceAndRunsOfDigitsAsARange) {
    View view;
    view.controls = {Digit('1', "cut"), Digit('2', "cut"), Digit('3', "cut"), Digit('5', "cut"),
                     Control(Key{Key::Kind::Left}, "move", nullptr), Control(Key{Key::Kind::Right}, "move", nullptr),
                     Control(Key::Char(' '), "press", nullptr), Control(Key::Char('q'), "quit", nullptr)};
    // 1 to 3 are consecutive and merge; 4 is missing, so 5 stands alone. The two arrows merge
    // because they share a label and carry no action.
    EXPECT_EQ(ScreenLayout::BottomLine(view), "1-3 cut  5 cut  arrows move  space press  q quit");
    // An arrow that presses a button is a key of its own.
    view.controls = {Control(Key{Key::Kind::Right}, "page", [] {}), Control(Key::Char('x'), "close", nullptr)};
    EXPECT_EQ(ScreenLayout::BottomLine(view), "right page  x close");
}

TEST(ScreenLayoutTest, TextWrapsAndAStationKeepsItsPictureInPlace) {
    View view;
    view.top = {"Money 5"};
    view.name = "Home";
    view.lines = {"one two three four"};
    const auto home = ScreenLayout::Compose(view, 10, 12, 0, 0, false);
    // At width 10, "one two three" would take 13 columns, while "three four" fills the row
    // exactly. Text starts at row 3.
    EXPECT_EQ(home.Row(3), "one two");
    EXPECT_EQ(home.Row(4), "three four");
    EXPECT_EQ(home.Row(11), "");

    view.name = "Digging";
    view.station.index = 0;
    view.station.takesPointer = true;
    view.lines.assign(12, "line");
    // The pointer at 99, -5 lies outside the picture and is held at its right end and top row. The
    // picture's start depends on kStationTextLines, not on how many lines the view has.
    const auto digging = ScreenLayout::Compose(view, 20, 30, 99, -5, false);
    const ScreenLayout::Area area = ScreenLayout::PictureArea(20, 30);
    EXPECT_EQ(digging.Row(3 + ScreenLayout::kStationTextLines - 1), "line");
    EXPECT_EQ(digging.Row(3 + ScreenLayout::kStationTextLines), std::string(area.width, ' ') + "@");
    EXPECT_EQ(area.y, 3 + ScreenLayout::kStationTextLines);
}

TEST(ScreenLayoutTest, LongLinesBreakBetweenItemsThenBetweenWords) {
    const std::string cuts = "Cuts:  1 Cushion (ordered) [x]  2 Emerald  3 Heart (locked)  4 Marquise (locked)  "
                             "5 Oval (locked)  6 Pear (locked)  7 Round (locked)";
    // Two spaces separate items. The first row is exactly 80 characters long, so a full row is
    // allowed, and the spaces at the break are dropped.
    EXPECT_EQ(ScreenLayout::Wrap(cuts, 80),
              (std::vector<std::string>{"Cuts:  1 Cushion (ordered) [x]  2 Emerald  3 Heart (locked)  4 Marquise (locked)",
                                        "5 Oval (locked)  6 Pear (locked)  7 Round (locked)"}));
    for (const int width : {80, 100, 40}) {
        for (const std::string& line : ScreenLayout::Wrap(cuts, width)) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width));
            EXPECT_NE(line.front(), ' ');
        }
    }
    EXPECT_EQ(ScreenLayout::Wrap("one two three", 9), (std::vector<std::string>{"one two", "three"}));
    // A word longer than the width has no break to use and is cut at the width.
    EXPECT_EQ(ScreenLayout::Wrap("abcdefgh", 5), (std::vector<std::string>{"abcde", "fgh"}));
    EXPECT_TRUE(ScreenLayout::Wrap("", 80).empty());
}

TEST(ScreenLayoutTest, TheLegendNamesTheGlyphsDrawnInAFixedOrderAndTheCursor) {
    using Jewel::App::Front::StationPicture;
    // The order of the glyphs passed in does not matter: ":*" still names the gem first.
    EXPECT_EQ(StationPicture::Legend(":*", true), "* gem  : polish cell  @ cursor");
    EXPECT_EQ(StationPicture::Legend("O#o", false), "# dirt  o rock  O setting");
    EXPECT_EQ(StationPicture::Legend("", false), "");

    View view;
    view.name = "Digging";
    view.station.index = 0;
    view.station.takesPointer = true;
    const auto grid = ScreenLayout::Compose(view, 30, 30, 0, 0, false);
    const ScreenLayout::Area area = ScreenLayout::PictureArea(30, 30);
    // The legend takes the row right below the picture, row 27 of 30, which leaves two rows under
    // it.
    EXPECT_EQ(grid.Row(area.y + area.height), "@ cursor");
    EXPECT_EQ(area.y + area.height, 30 - 3);
}

} // namespace
