#include "app/front/ScreenLayout.h"

#include "app/front/StationPicture.h"

#include <algorithm>

namespace Jewel::App::Front {

ScreenLayout::Area ScreenLayout::PictureArea(int columns, int rows) {
    // Top bar, a rule, the name, the text lines, then the picture down to the legend above the bottom rule.
    const int top = 3 + kStationTextLines;
    Area area;
    area.x = 1;
    area.y = top;
    area.width = std::max(0, columns - 2);
    area.height = std::max(0, rows - 3 - top);
    return area;
}

std::vector<std::string> ScreenLayout::Wrap(std::string_view text, int columns) {
    std::vector<std::string> lines;
    const auto width = static_cast<std::size_t>(std::max(columns, 1));
    while (!text.empty()) {
        std::size_t cut = text.size();
        if (text.size() > width) {
            // Between items (two spaces) first, then between words, and only a word longer than the line inside it.
            cut = text.rfind("  ", width);
            if (cut == std::string_view::npos || cut == 0) cut = text.rfind(' ', width);
            if (cut == std::string_view::npos || cut == 0) cut = width;
        }
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return lines;
}

std::string ScreenLayout::BottomLine(const View& view) {
    std::string line;
    bool arrowsShown = false;
    const auto& controls = view.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        if (!control.group.empty()) {
            // The run of digits of this group, shown as its first and last key.
            std::size_t last = i;
            while (last + 1 < controls.size() && controls[last + 1].group == control.group &&
                   controls[last + 1].key.ch == controls[last].key.ch + 1) {
                ++last;
            }
            const std::string keys = last == i ? Terminal::KeyName(control.key)
                                               : Terminal::KeyName(control.key) + "-" + Terminal::KeyName(controls[last].key);
            line += (line.empty() ? "" : "  ") + keys + " " + control.group;
            i = last;
            continue;
        }
        // The cursor's arrow keys (the front end's own, with no button behind them) share one entry.
        const bool arrow = control.key.kind == Terminal::Key::Kind::Up || control.key.kind == Terminal::Key::Kind::Down ||
                           control.key.kind == Terminal::Key::Kind::Left || control.key.kind == Terminal::Key::Kind::Right;
        if (arrow && !control.press) {
            if (arrowsShown) continue;
            arrowsShown = true;
            line += (line.empty() ? "" : "  ") + std::string("arrows move");
            continue;
        }
        line += (line.empty() ? "" : "  ") + Terminal::KeyName(control.key) + " " + control.label;
    }
    return line;
}

Terminal::CellGrid ScreenLayout::Compose(const View& view, int columns, int rows, int cursorColumn, int cursorRow,
                                         bool drawPicture) {
    using Terminal::Style;
    Terminal::CellGrid grid(columns, rows);
    int y = 0;
    for (const std::string& line : view.top) grid.Put(0, y++, line, Style::Bold);
    grid.Put(0, y++, std::string(static_cast<std::size_t>(columns), '-'), Style::Dim);
    grid.Put(0, y++, view.name, Style::Accent);
    const bool station = view.station.index >= 0;
    // Long lines wrap at the screen's edge (on a space when there is one); a station keeps its picture's place.
    const int lastTextRow = station ? 3 + kStationTextLines : rows - 2;
    for (const std::string& text : view.lines) {
        for (const std::string& line : Wrap(text, columns)) {
            if (y >= lastTextRow) break;
            grid.Put(0, y++, line);
        }
    }
    if (station) {
        const Area area = PictureArea(columns, rows);
        std::string glyphs;
        if (drawPicture) glyphs = StationPicture::Draw(grid, area.x, area.y, area.width, area.height);
        const bool cursor = view.station.takesPointer && area.width > 0 && area.height > 0;
        if (cursor) {
            const int cx = std::clamp(cursorColumn, 0, area.width - 1);
            const int cy = std::clamp(cursorRow, 0, area.height - 1);
            grid.Put(area.x + cx, area.y + cy, "@", Style::Reverse);
        }
        grid.Put(0, area.y + area.height, StationPicture::Legend(glyphs, cursor), Style::Dim);
    }
    grid.Put(0, rows - 2, std::string(static_cast<std::size_t>(columns), '-'), Style::Dim);
    grid.Put(0, rows - 1, BottomLine(view), Style::Reverse);
    return grid;
}

} // namespace Jewel::App::Front
