#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Jewel::App::Terminal {

// How a cell is drawn.
enum class Style : std::uint8_t { Plain, Bold, Reverse, Dim, Accent, Warning };

// One screen's worth of character cells. Each cell holds one character (its UTF-8 bytes) that takes one column.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes `text` from (x, y) rightwards, clipped to the grid; returns the column after the last written one.
    int Put(int x, int y, std::string_view text, Style style = Style::Plain);
    // The cell's character and style; a space for a cell never written or outside the grid.
    std::string_view At(int x, int y) const;
    Style StyleAt(int x, int y) const;
    // The row's characters, trailing spaces removed.
    std::string Row(int y) const;

    // The ANSI output that turns a terminal showing `before` into one showing `after`: only the cells that
    // changed, or everything (after clearing) when `before` is null or of another size.
    static std::string Diff(const CellGrid* before, const CellGrid& after);

private:
    struct Cell {
        std::string glyph = " ";
        Style style = Style::Plain;
        bool operator==(const Cell&) const = default;
    };
    const Cell* CellAt(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

} // namespace Jewel::App::Terminal
