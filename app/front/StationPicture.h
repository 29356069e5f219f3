#pragma once

#include "app/terminal/CellGrid.h"

#include <string>

namespace Jewel::App::Front {

// What the main camera sees of a station, one character cell per ray: the ray through the cell's centre meets
// the station's colliders, and the nearest piece that is not a work surface gives the cell its glyph (dirt "#",
// raw rock "o", gem "*", polish cell ":", cut-off piece "%", setting "O", other "+"); polish cells show through the
// gem's body and a gem's rough shell is left out; settings without a collider are drawn at their projected centre. Nothing is drawn without a main camera.
class StationPicture {
public:
    // Fills the grid's rectangle (x, y, width, height), whose cells map onto the whole engine screen; returns the
    // glyphs it drew, one character each.
    static std::string Draw(Terminal::CellGrid& grid, int x, int y, int width, int height);
    // The line naming those glyphs ("# dirt  o rock  @ cursor"), in a fixed order.
    static std::string Legend(const std::string& glyphs, bool cursor);
    // The engine screen point at the centre of a cell of such a rectangle (cell coordinates inside it).
    static void CellToScreen(int column, int row, int width, int height, float& screenX, float& screenY);
};

} // namespace Jewel::App::Front
