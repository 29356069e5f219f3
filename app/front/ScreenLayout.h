#pragma once

#include "app/front/View.h"
#include "app/terminal/CellGrid.h"

#include <string>
#include <string_view>
#include <vector>

namespace Jewel::App::Front {

// Where the parts of the screen go: the top bar, the view's name and text, the station picture with the cursor,
// and the bottom line of the keys that act now.
class ScreenLayout {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A station's text lines above its picture (more are cut off), so that the picture keeps its place.
    static constexpr int kStationTextLines = 7;

    // The station picture's rectangle on a screen of that size.
    static Area PictureArea(int columns, int rows);

    // A text line broken to the width: between items (two spaces) where it can, else between words.
    static std::vector<std::string> Wrap(std::string_view text, int columns);

    // The bottom line: "c craft  t store  q quit" (the cursor keys once, as "arrows").
    static std::string BottomLine(const View& view);

    // The whole screen. `cursorColumn`/`cursorRow` are in picture cells; the cursor shows in stations only.
    static Terminal::CellGrid Compose(const View& view, int columns, int rows, int cursorColumn, int cursorRow,
                                      bool drawPicture);
};

} // namespace Jewel::App::Front
