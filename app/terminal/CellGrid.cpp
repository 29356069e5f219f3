/*
 * Holds a screen of styled characters in memory and turns the difference between two screens into
 * terminal escape sequences. Put stores UTF-8 text one character per cell, in a single array laid
 * out row by row, and Diff compares two grids cell by cell. Diff only returns the bytes; sending
 * them is up to the caller. Coordinates outside the grid are allowed: writes there are dropped and
 * reads give a plain space.
 */
#include "app/terminal/CellGrid.h"

#include <algorithm>

namespace Jewel::App::Terminal {
namespace {

// The length of the UTF-8 sequence that starts with `lead` (a stray continuation byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Each sequence starts with a reset (0), so a style replaces the previous one instead of adding to
// it.
const char* StyleSequence(Style style) {
    switch (style) {
    case Style::Plain: return "\x1b[0m";
    case Style::Bold: return "\x1b[0;1m";
    case Style::Reverse: return "\x1b[0;7m";
    case Style::Dim: return "\x1b[0;2m";
    case Style::Accent: return "\x1b[0;1;36m";
    case Style::Warning: return "\x1b[0;1;33m";
    }
    return "\x1b[0m";
}

// Terminals count from 1 and take the row first: x 4, y 2 becomes "3;5".
void MoveTo(std::string& out, int x, int y) {
    out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
}

} // namespace

CellGrid::CellGrid(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

const CellGrid::Cell* CellGrid::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// Returns the column after the text, counting clipped characters too: "abc" at x = -1 loses its
// "a", fills columns 0 and 1, and returns 2.
int CellGrid::Put(int x, int y, std::string_view text, Style style) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The minimum keeps a sequence cut off at the end of the text from reading past it.
        const std::size_t length = std::min(SequenceLength(lead), text.size() - i);
        // Control characters would move the terminal's cursor behind the grid's back.
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7f);
        const std::string_view glyph = control ? std::string_view(" ") : text.substr(i, length);
        i += length;
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            Cell& cell = cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
            cell.glyph.assign(glyph.data(), glyph.size());
            cell.style = style;
        }
        ++x;
    }
    return x;
}

std::string_view CellGrid::At(int x, int y) const {
    const Cell* cell = CellAt(x, y);
    return cell ? std::string_view(cell->glyph) : std::string_view(" ");
}

Style CellGrid::StyleAt(int x, int y) const {
    const Cell* cell = CellAt(x, y);
    return cell ? cell->style : Style::Plain;
}

std::string CellGrid::Row(int y) const {
    std::string row;
    for (int x = 0; x < width_; ++x) row += At(x, y);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::string CellGrid::Diff(const CellGrid* before, const CellGrid& after) {
    const bool full = before == nullptr || before->width_ != after.width_ || before->height_ != after.height_;
    std::string out;
    if (full) out += "\x1b[0m\x1b[2J";
    Style current = Style::Plain;
    bool styleKnown = false;
    for (int y = 0; y < after.height_; ++y) {
        int cursor = -1; // the column the terminal's cursor stands at on this row, when known
        for (int x = 0; x < after.width_; ++x) {
            const Cell& cell = *after.CellAt(x, y);
            if (!full && *before->CellAt(x, y) == cell) continue;
            // The screen was just cleared, so default cells need no output.
            if (full && cell == Cell{}) continue;
            // Writing into the last cell of the screen could scroll some terminals: leave it alone.
            if (x == after.width_ - 1 && y == after.height_ - 1) continue;
            // Writing a glyph moves the cursor on by one, so a run of changed neighbours needs a
            // single move.
            if (cursor != x) MoveTo(out, x, y);
            if (!styleKnown || current != cell.style) {
                out += StyleSequence(cell.style);
                current = cell.style;
                styleKnown = true;
            }
            out += cell.glyph;
            cursor = x + 1;
        }
    }
    // Leaves the terminal in plain style, which the next full repaint or other output can start
    // from.
    if (styleKnown && current != Style::Plain) out += StyleSequence(Style::Plain);
    return out;
}

} // namespace Jewel::App::Terminal
