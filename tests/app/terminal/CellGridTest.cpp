/*
 * Checks, byte for byte, the escape text with which Diff turns one grid into another, and how Put
 * clips and filters what it stores. A null first grid stands for an unknown screen and gives a
 * full redraw.
 */
#include "app/terminal/CellGrid.h"

#include <gtest/gtest.h>

namespace {

using Jewel::App::Terminal::CellGrid;
using Jewel::App::Terminal::Style;

TEST(CellGridTest, FirstDrawClearsAndWritesOnlyWhatIsThere) {
    CellGrid grid(10, 3);
    grid.Put(2, 1, "ab");
    const std::string out = CellGrid::Diff(nullptr, grid);
    // Put counts from 0 and the terminal from 1, row first, so column 2, row 1 becomes 2;3.
    EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[2;3H\x1b[0mab");
}

TEST(CellGridTest, RedrawWritesOnlyTheChangedCells) {
    CellGrid before(10, 3);
    before.Put(0, 0, "money 10");
    CellGrid after = before;
    EXPECT_EQ(CellGrid::Diff(&before, after), "");
    after.Put(6, 0, "25");
    EXPECT_EQ(CellGrid::Diff(&before, after), "\x1b[1;7H\x1b[0m25");
    // A style change alone is a change, and the terminal is left in the plain style.
    CellGrid styled = before;
    styled.Put(0, 0, "m", Style::Bold);
    EXPECT_EQ(CellGrid::Diff(&before, styled), "\x1b[1;1H\x1b[0;1mm\x1b[0m");
}

TEST(CellGridTest, ANewSizeRedrawsEverything) {
    CellGrid before(10, 3);
    before.Put(0, 0, "x");
    CellGrid after(12, 3);
    after.Put(0, 0, "x");
    EXPECT_EQ(CellGrid::Diff(&before, after).rfind("\x1b[0m\x1b[2J", 0), 0u);
}

TEST(CellGridTest, TextIsClippedAndControlCharactersCannotMoveTheCursor) {
    CellGrid grid(4, 2);
    // The result is the column after the whole text, 2 + 4 = 6, though only two characters fit.
    EXPECT_EQ(grid.Put(2, 0, "abcd"), 6);
    EXPECT_EQ(grid.Row(0), "  ab");
    // The x is clipped at column -1 and the escape byte becomes the space in column 0.
    grid.Put(-1, 1, "x\x1b[2J");
    EXPECT_EQ(grid.Row(1), " [2J");
    grid.Put(0, 5, "never");
    EXPECT_EQ(grid.At(0, 5), " ");
    // A character of several bytes takes one cell.
    grid.Put(0, 0, "\xe2\x96\x88!");
    EXPECT_EQ(grid.At(0, 0), "\xe2\x96\x88");
    EXPECT_EQ(grid.At(1, 0), "!");
}

TEST(CellGridTest, TheLastCellOfTheScreenIsNeverWritten) {
    CellGrid grid(3, 2);
    grid.Put(0, 1, "abc");
    // Writing the bottom right cell can make a terminal scroll.
    EXPECT_EQ(CellGrid::Diff(nullptr, grid).find('c'), std::string::npos);
}

} // namespace
